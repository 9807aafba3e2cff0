#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>

namespace engine {

// Runs a callback once after the view has really produced a frame. Qt renders
// nothing for a window that is not exposed, and the host keeps its window
// hidden until this callback: so while the view is not exposed the frame is
// rendered offscreen, which also leaves the scene laid out and ready to show.
class FirstFrame : public QObject {
    Q_OBJECT
public:
    explicit FirstFrame(QQuickWindow *window);

    void setCallback(std::function<void()> callback);
    void requestFrame();

private:
    void frameProduced();

    QPointer<QQuickWindow> m_window;
    std::function<void()> m_callback;
    bool m_offscreenScheduled = false;
};

} // namespace engine
