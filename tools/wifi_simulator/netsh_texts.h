#pragma once

#include "world.h"

#include <QString>

// English `netsh wlan` output as Windows 11 prints it, with CR LF line ends
// and the trailing spaces real captures have.
namespace NetshTexts {

QString noWirelessInterface();
QString locationRefusal();
QString radioPoweredDown();
QString interfaces(const World &world);
QString networks(const World &world, bool withAccessPoints);
QString profileAdded(const QString &profile, const QString &interfaceName, bool replaced);
QString fileNotFound();
QString profileDeleted(const QString &profile, const QString &interfaceName);
QString profileNotFound(const QString &profile);
QString connectRequestCompleted();
QString noProfileAssigned(const QString &profile);
QString networkNotAvailable(const QString &profile);
QString disconnected(const QString &interfaceName);
QString commandNotFound(const QStringList &arguments);

} // namespace NetshTexts
