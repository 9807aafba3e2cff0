/*
 * Keeps the simulated cloud's accounts, sign-in tokens, strip owners and online marks in memory. A
 * token from signIn leads through accountOf to the account key, the form in which claim expects
 * its account. Emails are trimmed and lower-cased and serials upper-cased before use as keys, so
 * spelling variants meet in one entry.
 */
#include "cloud_accounts.h"

#include <QUuid>

QString CloudAccounts::passwordRuleBroken(const QString &password) {
    if (password.size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    const auto has = [&password](auto predicate) {
        return std::any_of(password.begin(), password.end(), predicate);
    };
    // Only the ASCII ranges count, so a letter such as "é" does not meet this rule.
    if (!has([](QChar c) { return c >= u'a' && c <= u'z'; }))
        return QStringLiteral("Password must contain a lowercase letter");
    if (!has([](QChar c) { return c >= u'A' && c <= u'Z'; }))
        return QStringLiteral("Password must contain an uppercase letter");
    if (!has([](QChar c) { return c >= u'0' && c <= u'9'; }))
        return QStringLiteral("Password must contain a digit");
    return {};
}

QString CloudAccounts::registerAccount(const QString &email, const QString &password) {
    const QString key = email.trimmed().toLower();
    if (m_passwords.contains(key))
        return QStringLiteral("Email already registered");
    if (const QString broken = passwordRuleBroken(password); !broken.isEmpty())
        return broken;
    m_passwords.insert(key, password);
    return {};
}

std::optional<QString> CloudAccounts::signIn(const QString &email, const QString &password) {
    const QString key = email.trimmed().toLower();
    const auto stored = m_passwords.constFind(key);
    // An unknown email and a wrong password give the same empty result.
    if (stored == m_passwords.cend() || *stored != password)
        return std::nullopt;
    // Each sign-in adds a token and leaves the account's earlier ones valid.
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_tokens.insert(token, key);
    return token;
}

std::optional<QString> CloudAccounts::accountOf(const QString &token) const {
    const auto found = m_tokens.constFind(token);
    if (found == m_tokens.cend())
        return std::nullopt;
    return *found;
}

void CloudAccounts::setOnline(const QString &serial, bool online) {
    m_online.insert(serial.toUpper(), online);
}

bool CloudAccounts::isOnline(const QString &serial) const {
    // A serial that was never marked counts as offline.
    return m_online.value(serial.toUpper(), false);
}

CloudAccounts::ClaimOutcome CloudAccounts::claim(const QString &serial, const QString &account) {
    if (serial.size() < 6)
        return ClaimOutcome::SerialTooShort;
    const QString key = serial.toUpper();
    // Ownership is tested before the online mark, so another account's strip is reported as
    // claimed even while offline. The owner itself passes and may claim again.
    if (const auto owner = m_owners.constFind(key); owner != m_owners.cend() && *owner != account)
        return ClaimOutcome::ClaimedByOther;
    // Nothing is stored for an offline strip, so the same claim can be repeated: "ab12cd" gives
    // NotOnline until setOnline marks "AB12CD", then Claimed.
    if (!isOnline(key))
        return ClaimOutcome::NotOnline;
    m_owners.insert(key, account);
    return ClaimOutcome::Claimed;
}

std::optional<QString> CloudAccounts::ownerOf(const QString &serial) const {
    const auto found = m_owners.constFind(serial.toUpper());
    if (found == m_owners.cend())
        return std::nullopt;
    return *found;
}
