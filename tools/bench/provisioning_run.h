#pragma once

#include "provision/provision_page_state.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <cstdint>

struct RouterCredentials {
    QString ssid;
    QString passphrase;
};

struct ProvisioningRun {
    QString failure; // empty when the strip ended up online
    std::int64_t wallNanoseconds = 0;
    // Processor time used meanwhile by the UI thread (the app and the
    // benchmark's driving of it), by the whole process (the simulated world's
    // thread too) and by the child processes that ended (the netsh runs).
    std::int64_t uiThreadNanoseconds = 0;
    std::int64_t processNanoseconds = 0;
    std::int64_t childrenNanoseconds = 0;
};

// One whole provisioning on the provisioning screen's state, step after step
// as fast as a technician could click: confirm the strip network, verify the
// router, search, link, then wait until the cloud reports the strip online.
// Fails at the first step that does not end as it should, or on any error
// message the screen raises.
QCoro::Task<ProvisioningRun> provisionOnce(ProvisionPageState *state, RouterCredentials router);
