// Renders the sign-in screen in its states into PNG files, for the README.
// Usage: ravlo_screenshots <output-dir>   (run with QT_QPA_PLATFORM=offscreen)
#include "login/login_page_state.h"
#include "shell/root_loader.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>

namespace {

// Lets bindings, animations and the next frames settle.
void settle(int milliseconds = 400) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool shoot(QQuickWindow &window, const QDir &directory, const QString &name) {
    settle();
    const QString path = directory.filePath(name);
    if (!window.grabWindow().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

} // namespace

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
    auto *state = window->findChild<LoginPageState *>(QStringLiteral("loginState"));
    if (!state)
        return 1;

    bool written = shoot(*window, directory, QStringLiteral("login_sign_in.png"));

    state->switchMode();
    state->setEmail(QStringLiteral("tech@example.com"));
    state->setPassword(QStringLiteral("Secret123"));
    written = shoot(*window, directory, QStringLiteral("login_create_account.png")) && written;

    state->setEmail(QStringLiteral("   "));
    state->setConfirm(QStringLiteral("Secret12"));
    state->submit();
    written = shoot(*window, directory, QStringLiteral("login_create_account_checks.png")) && written;

    return written ? 0 : 1;
}
