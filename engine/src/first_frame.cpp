#include "first_frame.h"

#include <QTimer>

namespace engine {

FirstFrame::FirstFrame(QQuickWindow *window, std::function<bool()> exposeWhileHidden)
    : m_window(window)
    , m_exposeWhileHidden(std::move(exposeWhileHidden)) {
    // The threaded render loop swaps on its own thread; the callback belongs on the UI thread.
    connect(window, &QQuickWindow::frameSwapped, this, &FirstFrame::frameProduced, Qt::QueuedConnection);
}

void FirstFrame::setCallback(std::function<void()> callback) {
    m_callback = std::move(callback);
    requestFrame();
}

void FirstFrame::requestFrame() {
    if (!m_window)
        return;
    if (m_window->isExposed()) {
        m_window->update();
        return;
    }
    if (m_offscreenScheduled)
        return;
    m_offscreenScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_offscreenScheduled = false;
        if (!m_window || !m_callback)
            return;
        if (m_window->isExposed() || m_exposeWhileHidden()) {
            m_window->update();
            return;
        }
        // Where the view cannot be exposed while hidden, the frame is
        // rendered offscreen: the window must appear all the same.
        if (!m_window->grabWindow().isNull())
            frameProduced();
    });
}

void FirstFrame::frameProduced() {
    if (!m_callback)
        return;
    // Cleared before the call: a callback may set the next one.
    auto callback = std::exchange(m_callback, nullptr);
    callback();
}

} // namespace engine
