// Renders the screens in their states into PNG files, for the README.
// Usage: ravlo_screenshots <output-dir>   (run with QT_QPA_PLATFORM=offscreen)
#include "login/login_page_state.h"
#include "login_shots.h"
#include "provision_shots.h"
#include "shell/root_loader.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

#include <cstdio>

// Loads the app's real root window and takes the sign-in pictures, then the provisioning ones.
// Exits with 2 for wrong arguments, 1 when the setup or any picture failed, and 0 otherwise.
int main(int argc, char **argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output-dir>\n", argv[0]);
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(directory.path()))
        return 1;

    prepareUserInterface();
    QQmlEngine engine;
    QQuickWindow *window = loadRootWindow(engine);
    if (!window)
        return 1;
    window->show();
    auto *login = window->findChild<LoginPageState *>(QStringLiteral("loginState"));
    if (!login)
        return 1;

    // The sign-in pictures must come first, since shootProvisioning() signs in and moves on from
    // that form.
    bool written = shootLogin(*window, *login, directory);
    written = shootProvisioning(*window, *login, directory) && written;
    return written ? 0 : 1;
}
