#pragma once

#include "provision/steps/provision_context.h"
#include "provision/steps/step_reporter.h"

#include <QString>

#include <memory>
#include <optional>

// The strip step 3 found.
struct FoundStrip {
    StripNetwork strip;
    // What was found, for the operation log.
    QString logLine;
};

// Step 3: makes sure the PC is on the strip network, joining the strip
// confirmed in step 1 again when the router check could not bring the PC back,
// and names the strip found there (the wildcard name when the SSID does not
// tell). None when the PC is not on the strip network; the technician has then
// been told what to do.
QCoro::Task<std::optional<FoundStrip>>
searchForStrip(ProvisionContext context, std::shared_ptr<StepReporter> reporter, QString confirmedSsid);
