#pragma once

#include <QString>
#include <QStringList>

// The argument lists given to `netsh`, one item per argument. SSIDs and paths
// go between the double quotes unchanged: the quotes are part of the item.
namespace NetshArguments {

QStringList showInterfaces();
QStringList showNetworks();
QStringList showNetworksWithAccessPoints();
QStringList deleteProfile(const QString &ssid);
QStringList addProfile(const QString &filePath);
QStringList connect(const QString &ssid);
QStringList disconnect();

} // namespace NetshArguments
