// The application's window closed while a join's clean-up must wait for a
// netsh that hangs, as the Linux host runs it: the root window shown, the
// event loop running until the last window is closed, the clean-ups at its
// end. Argument: the netsh stand-in. Prints the window's id once it is drawn,
// then "closing <steady clock in ns>" just before it closes the window.
#include "shell/root_loader.h"
#include "wifi/join_cleanups.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <chrono>
#include <cstdio>

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return 2;
    QQmlEngine engine;
    QQuickWindow *window = loadRootWindow(engine);
    if (!window)
        return 3;
    // A router join under way: its profile must go, whatever netsh does.
    JoinCleanups cleanups;
    const std::shared_ptr<JoinCleanups::Pending> join =
        cleanups.begin(arguments.at(1), QStringLiteral("Home"));

    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window] {
        static bool once = false;
        if (std::exchange(once, true))
            return;
        std::printf("%llu\n", static_cast<unsigned long long>(window->winId()));
        std::fflush(stdout);
        // Long enough for the test to see the window mapped.
        QTimer::singleShot(std::chrono::milliseconds(500), window, [window] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf(
                "closing %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
            window->close();
        });
    });
    window->show();
    return QGuiApplication::exec();
}
