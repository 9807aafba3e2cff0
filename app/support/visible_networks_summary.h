#pragma once

#include <QString>
#include <QStringList>

// The networks of a "netsh wlan show networks mode=bssid" listing, one line
// each: the name and the bands its access points use ("Home — 2.4 GHz, 5 GHz").
// The bands are read as the router picker reads them.
QStringList visibleNetworksSummary(const QString &networksOutput);
