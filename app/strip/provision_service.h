#pragma once

#include "common/log_callback.h"
#include "strip/korin_provision_result.h"
#include "strip/strip_setup_endpoint.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

// Hands a strip in pairing mode the cloud server's address and the router's
// Wi-Fi credentials over its TCP setup service, and checks that the strip
// acknowledged both. Holds no state: every call opens and closes a connection
// of its own, so calls do not affect each other and a call keeps running
// safely when the service is destroyed.
class ProvisionKorinService {
public:
    struct Options {
        QString stripAddress = QString::fromLatin1(StripSetupEndpoint::address);
        quint16 stripPort = StripSetupEndpoint::port;
        std::chrono::milliseconds connectLimit{6'000};
        std::chrono::milliseconds replyLimit{6'000}; // per reply, from the start of the read
        QString cloudServerIpv4;                     // empty: the built-in cloud server address
    };

    ProvisionKorinService();
    explicit ProvisionKorinService(Options options);

    // Progress and failure lines go to log; they never contain the SSID, the
    // password or the server address. Failures of the connection become the
    // result; any other error reaches the caller after the connection is closed.
    QCoro::Task<KorinProvisionResult> provision(QString ssid, QString password, LogCallback log);

private:
    static QCoro::Task<KorinProvisionResult> exchange(Options options, QString ssid, QString password,
                                                      LogCallback log);

    Options m_options;
};
