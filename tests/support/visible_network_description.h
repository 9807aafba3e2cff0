#pragma once

#include "wifi/visible_networks.h"

#include <QList>
#include <QString>
#include <QStringList>

// The name of a router security, as the lines below print it.
inline QString securityName(RouterSecurity security) {
    switch (security) {
    case RouterSecurity::usable:
        return QStringLiteral("usable");
    case RouterSecurity::open:
        return QStringLiteral("open");
    case RouterSecurity::wpa3Only:
        return QStringLiteral("wpa3Only");
    case RouterSecurity::enterpriseOnly:
        return QStringLiteral("enterpriseOnly");
    case RouterSecurity::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

// The networks read from a scan, one line each, "[name]|security|signal|bands",
// for comparing what two readings found.
inline QStringList described(const QList<VisibleNetwork> &networks) {
    QStringList lines;
    for (const VisibleNetwork &network : networks) {
        lines << QStringLiteral("[%1]|%2|%3|%4")
                     .arg(network.ssid, securityName(routerSecurityOf(network)))
                     .arg(network.signal)
                     .arg(bandsOf(network).join(u'+'));
    }
    return lines;
}
