#include "application_start.h"

#include "shell/root_loader.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtDebug>

#include <utility>

namespace {

// The engine lives for the rest of the process. It is not a child of the
// application object: children are deleted after QGuiApplication has torn
// down its fonts, which the windows still use while they close. It goes when
// the event loop quits; if the loop never ran, with the process.
QQmlEngine *sharedEngine() {
    static QQmlEngine *engine = nullptr;
    if (!engine) {
        engine = new QQmlEngine;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, engine,
                         [] { delete std::exchange(engine, nullptr); });
    }
    return engine;
}

} // namespace

int startApplication() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qWarning() << "app_main: no QGuiApplication exists";
        return 1;
    }
    return loadRootWindow(*sharedEngine()) ? 0 : 1;
}
