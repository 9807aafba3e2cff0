#include "view_embedding.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace engine {

ViewEmbedding::ViewEmbedding(QQuickWindow *window, int physicalWidth, int physicalHeight)
    : m_window(window) {
    const qreal ratio = window->devicePixelRatio();
    window->resize(qRound(physicalWidth / ratio), qRound(physicalHeight / ratio));
}

ViewEmbedding::~ViewEmbedding() = default;

NativeWindow ViewEmbedding::nativeWindow() const {
    return m_window ? reinterpret_cast<NativeWindow>(m_window->winId()) : nullptr;
}

bool ViewEmbedding::exposeWhileHidden() {
    // The view is the top-level window here: hidden means not drawn at all.
    return false;
}

void ViewEmbedding::afterFirstFrameCallback() {}

void ViewEmbedding::showTopLevel() {
    if (m_window)
        m_window->show();
}

void ViewEmbedding::freeDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

unsigned int monitorDpi(NativeMonitor) {
    // Without native monitors the primary screen's scale stands for all of them.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? unsigned(qRound(96 * screen->devicePixelRatio())) : 96;
}

} // namespace engine
