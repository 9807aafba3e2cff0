/*
 * Cycles messages through two single-shot timers. show() queues, showNext() takes the oldest and
 * starts the display timer, and dismiss() hides it, on timeout or on request, then starts the gap
 * timer if more are waiting.
 */
#include "message_bar_queue.h"

MessageBarQueue::MessageBarQueue(QObject *parent)
    : QObject(parent) {
    m_displayTimer.setSingleShot(true);
    m_gapTimer.setSingleShot(true);
    connect(&m_displayTimer, &QTimer::timeout, this, &MessageBarQueue::dismiss);
    connect(&m_gapTimer, &QTimer::timeout, this, &MessageBarQueue::showNext);
}

void MessageBarQueue::setDisplayTime(int milliseconds) {
    if (m_displayTime == milliseconds)
        return;
    m_displayTime = milliseconds;
    emit displayTimeChanged();
}

void MessageBarQueue::setGapTime(int milliseconds) {
    if (m_gapTime == milliseconds)
        return;
    m_gapTime = milliseconds;
    emit gapTimeChanged();
}

void MessageBarQueue::show(const QString &text, bool error) {
    m_waiting.enqueue({text, error});
    emit waitingChanged();
    // Starts only from idle; otherwise a new message would replace the one on screen or cut the
    // gap short.
    if (!m_showing && !m_gapTimer.isActive())
        showNext();
}

void MessageBarQueue::dismiss() {
    if (!m_showing)
        return;
    m_displayTimer.stop();
    // m_current is kept, so text() still returns the old message during the gap.
    m_showing = false;
    emit currentChanged();
    if (!m_waiting.isEmpty())
        m_gapTimer.start(m_gapTime);
}

void MessageBarQueue::showNext() {
    if (m_waiting.isEmpty())
        return;
    m_current = m_waiting.dequeue();
    m_showing = true;
    emit waitingChanged();
    emit currentChanged();
    m_displayTimer.start(m_displayTime);
}
