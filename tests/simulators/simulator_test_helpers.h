#pragma once

#include "cloud/api_client.h"
#include "cloud/api_exception.h"
#include "strip/provision_service.h"
#include "task_result.h"

#include <QJsonObject>
#include <QStringList>
#include <QUrl>

#include <memory>

// Shared steps of the simulator tests: the app's own clients spoken to the
// simulated partners.

struct ProvisionOutcome {
    KorinProvisionResult result = KorinProvisionResult::error;
    QStringList log;
};

// The setup exchange as the app runs it, with the log lines it wrote.
inline ProvisionOutcome provisionStrip(const ProvisionKorinService::Options &options, const QString &ssid,
                                       const QString &password) {
    auto lines = std::make_shared<QStringList>();
    ProvisionKorinService service(options);
    const KorinProvisionResult result =
        runTask(service.provision(ssid, password, [lines](const QString &line) { lines->append(line); }));
    return ProvisionOutcome{result, *lines};
}

// A client signed in to the cloud at baseUrl, registering the account first when asked.
inline ApiClient signedInClient(const QUrl &baseUrl, const QString &email, const QString &password,
                                bool registerFirst) {
    ApiClient client(ApiClient::Options{baseUrl, std::chrono::seconds(5)});
    if (registerFirst)
        runTask(client.register_(email, password));
    runTask(client.login(email, password));
    return client;
}

// 200 when the claim succeeds and the answer says the strip is online, else
// the status of the refusal (404 while the strip has not come online).
inline int claimStatus(ApiClient &client, const QString &serial) {
    try {
        const QJsonObject answer = runTask(client.claimByMac(serial));
        return answer.value(QLatin1String("online")).toBool() ? 200 : -1;
    } catch (const ApiException &refusal) {
        return refusal.statusCode;
    }
}
