#pragma once

#include "left_behind_record.h"

#include <QList>
#include <QString>

// The operation log lines of joining a strip (C) and testing a router (R).
// None of them carries a password or a profile document; every SSID and every
// quoted netsh or error text is isolated in its own direction.
namespace WifiLogLines {

QString addingStripProfile(const QString &ssid);           // C1
QString stripProfileNotAdded(const QString &tail);         // C2
QString connectingToStrip(const QString &ssid);            // C3
QString connectCommandFailed(const QString &tail);         // C4
QString stripJoinTimedOut(const QString &ssid);            // C5
QString stripConnectionError(const QString &errorText);    // C6
QString routerProfileNotAdded(const QString &tail);        // R1
QString tryingRouter(const QString &ssid);                 // R2
QString routerJoinedCheckingInternet(const QString &ssid); // R3
QString routerJoinTimedOut();                              // R4
QString routerCheckError(const QString &errorText);        // R5
QString internetCheckResult(bool reachable);               // R6
// What an earlier run of the program that died left behind, now removed.
QString leftBehindRemoved(const QList<LeftBehind> &removed);

} // namespace WifiLogLines
