// The demo's application library with a technician's whole provisioning
// worked through its screens once the program is running: scripts/test-windows
// puts it in place of the demo's data/app.so and starts the real ravlo.exe.
// QtTest writes the results to the file RAVLO_DRIVE_RESULTS names; then the
// window is closed, so the program ends as when the technician closes it.
#include "demo_start.h"
#include "provisioning_check.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>

extern "C" Q_DECL_EXPORT int app_main(int argc, const char *const *argv) {
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    const int started = startDemoApplication();
    if (started != 0)
        return started;
    // After the host has embedded and shown the window, from its message loop.
    QTimer::singleShot(0, qApp, [] {
        QStringList arguments{QStringLiteral("ravlo")};
        const QString results = qEnvironmentVariable("RAVLO_DRIVE_RESULTS");
        if (!results.isEmpty())
            arguments << QStringLiteral("-o") << results + QStringLiteral(",txt");
        ProvisioningCheck check;
        QTest::qExec(&check, arguments);
        ProvisioningCheck::closeTheProgramsWindow();
    });
    return 0;
}
