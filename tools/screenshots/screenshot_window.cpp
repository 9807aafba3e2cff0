/*
 * Waits by running a nested event loop, so timers, animations and signals go on while the caller
 * stands still, and saves what a window shows to a file.
 */
#include "screenshot_window.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QImage>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

void settle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool settleUntil(const std::function<bool()> &condition, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    // The condition is tested before the deadline, so one that already holds returns without
    // waiting.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        settle(10);
    }
    return true;
}

bool shoot(QQuickWindow &window, const QDir &directory, const QString &name, bool settleFirst) {
    if (settleFirst)
        settle();
    const QString path = directory.filePath(name);
    if (!window.grabWindow().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}
