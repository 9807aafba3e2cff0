#include "app_entry.h"

#include "shell/root_loader.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtDebug>

extern "C" Q_DECL_EXPORT int app_main(int argc, const char *const *argv) {
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qWarning() << "app_main: no QGuiApplication exists";
        return 1;
    }
    // Parented to the application, the engine lives as long as the process.
    auto *engine = new QQmlEngine(QCoreApplication::instance());
    return loadRootWindow(*engine) ? 0 : 1;
}
