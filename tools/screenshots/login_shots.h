#pragma once

#include <QDir>

class LoginPageState;
class QQuickWindow;

// The sign-in screen: signing in, creating an account, and the form's checks.
bool shootLogin(QQuickWindow &window, LoginPageState &login, const QDir &directory);
