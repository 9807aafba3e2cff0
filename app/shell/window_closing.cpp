#include "window_closing.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>

WindowClosing::WindowClosing(QObject *parent)
    : QObject(parent) {}

bool WindowClosing::close(QWindow *window) {
    if (!window)
        return false;
    // The event a close button sends: the window asks its handlers, and goes when they accept.
    QCloseEvent event;
    QCoreApplication::sendEvent(window, &event);
    return event.isAccepted();
}
