#pragma once

#include <QString>
#include <QStringList>

// The networks of a "netsh wlan show networks mode=bssid" listing, one line
// each: the name and the bands its access points use ("Home — 2.4 GHz, 5 GHz").
// A band comes from the access point's "Band" line, else from its channel.
QStringList visibleNetworksSummary(const QString &networksOutput);
