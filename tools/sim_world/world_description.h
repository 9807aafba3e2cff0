#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

// Where each part of a running simulated world listens and what to type into
// the app, as JSON for programs and as text for people.
struct WorldDescription {
    QUrl cloudBaseUrl;
    QString stripSerial; // the first strip
    QString stripSsid;
    QStringList stripSsids; // every strip's access point, the first strip's first
    QString stripSetupHost;
    quint16 stripSetupPort = 0;
    QString internetProbeHost;
    quint16 internetProbePort = 0;
    QString netshProgram;   // the netsh simulator
    QString netshDirectory; // holds "netsh", a link to the simulator, to put first on PATH; may be empty
    QString wifiStatePath;
    quint16 noticePort = 0;
    QString accountEmail;
    QString accountPassword;
    QString routerSsid;
    QString routerPassphrase;

    // The variables a netsh simulator run needs, in a fixed order.
    QList<QPair<QString, QString>> environment() const;
    QJsonObject toJson() const;
    QString text() const;
};
