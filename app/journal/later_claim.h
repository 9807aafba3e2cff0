#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

class ApiClient;

// What one claim of a strip from the history came to.
struct LaterClaim {
    // Bound to the account and online: its journal entry is confirmed.
    bool online = false;
    // What the technician is told, in the linking phase's words.
    QString message;
};

// Claims the strip with this serial for the client's account, once, and
// turns the answer into what the linking phase would say: online, bound but
// not online yet, not known to the cloud yet (404), refused (any other status),
// or no answer (the PC has no Internet).
QCoro::Task<LaterClaim> claimLater(std::shared_ptr<ApiClient> api, QString serial);
