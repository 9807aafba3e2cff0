#pragma once

#include <QObject>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

// The views' way to close the application's window as its close button does,
// also where a host embeds it in a window of its own (QWindow::close() closes
// top-level windows only): the window's onClosing decides, and accepted, the
// window goes. WindowClosing.close(window).
class WindowClosing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit WindowClosing(QObject *parent = nullptr);

    // Whether the window accepted to close.
    Q_INVOKABLE static bool close(QWindow *window);
};
