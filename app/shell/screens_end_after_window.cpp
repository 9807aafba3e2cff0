#include "screens_end_after_window.h"

#include "provision/provision_page_state.h"

#include <QGuiApplication>
#include <QQuickWindow>

void endScreensAfterWindow(QQuickWindow *window) {
    // Closing hides the window; the screens may ask first and keep it (the root's onClosing).
    QObject::connect(window, &QWindow::visibleChanged, window, [window](bool visible) {
        if (visible)
            return;
        // Sent on to the window system and done there: an X server would otherwise keep
        // showing the window until the event loop turns again, after the clean-ups.
        QGuiApplication::sync();
        // After whatever else follows the hiding, such as a host taking its own window away.
        QMetaObject::invokeMethod(
            window,
            [window] {
                for (ProvisionPageState *screen : window->findChildren<ProvisionPageState *>())
                    screen->dispose();
            },
            Qt::QueuedConnection);
    });
}
