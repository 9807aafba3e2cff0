#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>

namespace engine {

// Runs a callback once after the view has really produced a frame. Qt renders
// nothing for a window that is not exposed, and the host keeps its window
// hidden until this callback: so a hidden view is first asked to draw into
// its own window all the same (`exposeWhileHidden`); where it cannot, the
// frame is rendered offscreen, which at least leaves the scene laid out and
// ready to show.
class FirstFrame : public QObject {
    Q_OBJECT
public:
    FirstFrame(QQuickWindow *window, std::function<bool()> exposeWhileHidden);

    void setCallback(std::function<void()> callback);
    void requestFrame();

private:
    void frameProduced();

    QPointer<QQuickWindow> m_window;
    std::function<bool()> m_exposeWhileHidden;
    std::function<void()> m_callback;
    bool m_offscreenScheduled = false;
};

} // namespace engine
