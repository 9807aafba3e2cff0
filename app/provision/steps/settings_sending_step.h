#pragma once

#include "provision/steps/provision_context.h"
#include "provision/steps/step_reporter.h"

#include <QString>

#include <memory>

// What sending the settings to the strip came to.
struct SentSettings {
    bool accepted = false;
    // When not accepted: what the technician is told.
    QString message;
    // When not accepted: the strip was reached, so the attempt ends as failed.
    bool attemptFailed = false;
};

// Step 4: gives the strip the router's SSID and password, then leaves the
// strip network whatever happened, since the strip now moves to the router.
QCoro::Task<SentSettings> sendSettings(ProvisionContext context, std::shared_ptr<StepReporter> reporter,
                                       QString ssid, QString password);
