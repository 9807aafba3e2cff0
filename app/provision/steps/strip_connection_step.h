#pragma once

#include "provision/steps/provision_context.h"
#include "provision/steps/step_reporter.h"

#include <QString>

#include <memory>
#include <optional>

// The PC on a strip network, as step 1 leaves it.
struct StripConnection {
    // The strip network's name; empty when only the strip's port told it apart.
    QString ssid;
    // How the PC got there, for the operation log.
    QString logLine;
    // The message that confirms it.
    QString message;
};

// Step 1: puts the PC on the strip's access point. It is there already, or the
// strips in range are joined in turn until one answers on its port. None when
// the PC could not get there; the technician has then been told what to do.
QCoro::Task<std::optional<StripConnection>> connectToStrip(ProvisionContext context,
                                                           std::shared_ptr<StepReporter> reporter);
