#pragma once

#include "ravlo_engine/engine.h"

#include <QPointer>
#include <QQuickWindow>

namespace engine {

// Puts the application's root window where a host can reach it. On Windows
// the view lives inside a plain native child window that the host parents
// into its own window; elsewhere the root window itself is the view.
class ViewEmbedding {
public:
    ViewEmbedding(QQuickWindow *window, int physicalWidth, int physicalHeight);
    ~ViewEmbedding();
    ViewEmbedding(const ViewEmbedding &) = delete;
    ViewEmbedding &operator=(const ViewEmbedding &) = delete;

    // Null when the window the host would embed could not be made.
    NativeWindow nativeWindow() const;
    // Lets the view draw real frames into its own window while the host still
    // keeps that window hidden. False where a hidden view cannot draw; its
    // first frame is then rendered offscreen.
    bool exposeWhileHidden();
    // Runs right after the host's first-frame callback, which shows the host
    // window: the view takes the keyboard focus its container was given.
    void afterFirstFrameCallback();
    // For hosts without a window of their own: the view as a top-level window.
    void showTopLevel();
    // A host message loop that is not Qt's own still has to free the
    // objects the application deleted later.
    static void freeDeferredDeletes();

private:
    QPointer<QQuickWindow> m_window;
    void *m_container = nullptr;
    QWindow *m_foreignContainer = nullptr;
};

} // namespace engine
