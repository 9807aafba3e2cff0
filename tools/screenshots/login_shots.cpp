/*
 * Puts the sign-in form into three states and saves a picture of each; a failed picture makes the
 * result false but does not stop the others.
 */
#include "login_shots.h"

#include "login/login_page_state.h"
#include "screenshot_window.h"

bool shootLogin(QQuickWindow &window, LoginPageState &login, const QDir &directory) {
    bool written = shoot(window, directory, QStringLiteral("login_sign_in.png"));

    login.switchMode();
    login.setEmail(QStringLiteral("tech@example.com"));
    login.setPassword(QStringLiteral("Secret123"));
    written = shoot(window, directory, QStringLiteral("login_create_account.png")) && written;

    // Blanks as e-mail and a confirmation one character short of "Secret123".
    login.setEmail(QStringLiteral("   "));
    login.setConfirm(QStringLiteral("Secret12"));
    login.submit();
    written = shoot(window, directory, QStringLiteral("login_create_account_checks.png")) && written;

    // Back to a clean sign-in form for the screens that follow.
    login.switchMode();
    login.setEmail(QString());
    login.setPassword(QString());
    login.setConfirm(QString());
    return written;
}
