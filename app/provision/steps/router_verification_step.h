#pragma once

#include "provision/router_proof.h"
#include "provision/steps/provision_context.h"
#include "provision/steps/step_reporter.h"

#include <QString>

#include <memory>
#include <optional>

// The router pair as step 2 records it.
struct RouterVerification {
    // The SSID in use (see ssidInUse()) and the password, as the screen records them.
    QString ssid;
    QString password;
    RouterProof proof = RouterProof::untested;
    // What the technician is told; none when the proof speaks for itself.
    QString message;
    bool messageIsError = false;
};

// Step 2: proves the router's SSID and password by joining the router for a
// moment, after refusing a network the strip cannot use and asking about one
// that is not in range or open. None when nothing is to be recorded; the
// technician has then been told why.
QCoro::Task<std::optional<RouterVerification>> verifyRouterPair(ProvisionContext context,
                                                                std::shared_ptr<StepReporter> reporter,
                                                                QString typedSsid, QString password);

// After the router check: brings the PC back to the strip network it was
// confirmed on, or says how to get there.
QCoro::Task<> returnToStripNetwork(ProvisionContext context, std::shared_ptr<StepReporter> reporter,
                                   QString stripSsid);
