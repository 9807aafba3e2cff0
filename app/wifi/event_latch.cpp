#include "event_latch.h"

#include <utility>

void EventLatch::open() {
    if (m_open)
        return;
    m_open = true;
    if (!m_waiting)
        return;
    // Queued on the latch itself: dropped if the latch goes first.
    QMetaObject::invokeMethod(
        this, [this] { std::exchange(m_waiting, nullptr).resume(); }, Qt::QueuedConnection);
}
