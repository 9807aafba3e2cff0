#pragma once

#include <QString>

// The messages that the sign-in form shows under its fields after a submit;
// an empty text means the field passed.
struct LoginFormErrors {
    QString email;
    QString password;
    QString confirm;

    bool any() const { return !email.isEmpty() || !password.isEmpty() || !confirm.isEmpty(); }
};

// Checks the visible fields only: the confirmation exists on screen in
// create-account mode alone. The address format is left to the server.
LoginFormErrors checkLoginForm(const QString &email, const QString &password, const QString &confirm,
                               bool createAccount);
