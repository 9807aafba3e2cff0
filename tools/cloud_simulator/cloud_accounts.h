#pragma once

#include <QHash>
#include <QString>

#include <optional>

// The simulated cloud's accounts, sign-in tokens and strip claims, kept in
// memory. Refusals carry the English detail texts the real service sends.
class CloudAccounts {
public:
    enum class ClaimOutcome { Claimed, NotOnline, ClaimedByOther, SerialTooShort };

    // Empty when accepted, else the detail of the refusal.
    QString registerAccount(const QString &email, const QString &password);
    // A new bearer token, or none for a wrong e-mail or password.
    std::optional<QString> signIn(const QString &email, const QString &password);
    // The account a bearer token belongs to.
    std::optional<QString> accountOf(const QString &token) const;

    void setOnline(const QString &serial, bool online);
    bool isOnline(const QString &serial) const;
    ClaimOutcome claim(const QString &serial, const QString &account);
    std::optional<QString> ownerOf(const QString &serial) const;

    // The first password rule a password breaks, as the service words it.
    static QString passwordRuleBroken(const QString &password);

private:
    QHash<QString, QString> m_passwords; // e-mail -> password
    QHash<QString, QString> m_tokens;    // token -> e-mail
    QHash<QString, bool> m_online;       // serial -> reported online
    QHash<QString, QString> m_owners;    // serial -> e-mail
};
