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

    NativeWindow nativeWindow() const;
    // Called once the first frame exists: an embedded view becomes visible
    // inside its container (a top-level view is shown by its host instead).
    void revealView();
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
