#pragma once

#include "wifi/tcp_probe.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <optional>

// Where the parts of a running simulated world listen, as its description
// file (written by ravlo-sim-world) tells it: what the demo build points the
// application at. Every address must be a loopback one, so a demo can never
// reach a real cloud, strip or Internet host.
struct DemoWorldSettings {
    QUrl cloudBaseUrl;
    TcpEndpoint stripSetup;
    TcpEndpoint internetProbe;
    QString netshProgram;
    // The variables every netsh simulator run needs, set in this process.
    QList<QPair<QString, QString>> environment;

    // The settings in a description file; none, with the reason, when the file
    // cannot be read or is not a usable description.
    static std::optional<DemoWorldSettings> read(const QString &path, QString &error);

    // Points the screens' defaults at the world: the sign-in screen's cloud,
    // the provisioning screen's Wi-Fi, strip and probes, and `settingsPageOpener`
    // in place of the program that opens Windows settings pages.
    void apply(const QString &settingsPageOpener) const;
};
