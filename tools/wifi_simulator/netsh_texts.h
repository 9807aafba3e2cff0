#pragma once

#include "world.h"

#include <QString>
#include <QStringList>

// `netsh wlan` output as Windows 11 prints it in the world's display language
// (English, French or Arabic), with CR LF line ends and the trailing spaces
// real captures have. French puts a no-break space before its colons;
// Arabic lines begin with a right-to-left mark.
namespace NetshTexts {

QString noWirelessInterface(const World &world);
QString locationRefusal(const World &world);
QString radioPoweredDown(const World &world);
QString interfaces(const World &world);
QString networks(const World &world, bool withAccessPoints);
QString profileAdded(const World &world, const QString &profile, bool replaced);
QString fileNotFound(const World &world);
QString profileDeleted(const World &world, const QString &profile);
QString profileNotFound(const World &world, const QString &profile);
QString connectRequestCompleted(const World &world);
QString noProfileAssigned(const World &world, const QString &profile);
QString networkNotAvailable(const World &world, const QString &profile);
QString disconnected(const World &world);
QString commandNotFound(const World &world, const QStringList &arguments);

} // namespace NetshTexts
