#pragma once

#include <QString>

// One request line of the strip's setup service, without its line end.
struct SetupRequest {
    enum class Kind {
        serverAddress,   // "up:ip:" + a dotted-decimal IPv4 address
        wifiCredentials, // "up:connect:" + SSID + ":" + password, SSID not empty
        malformedServerAddress,
        malformedCredentials,
        unknown,
    };

    Kind kind = Kind::unknown;
    QString serverAddress;
    QString ssid;
    QString password;

    static SetupRequest parse(const QString &line);
};
