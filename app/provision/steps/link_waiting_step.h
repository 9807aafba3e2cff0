#pragma once

#include "provision/steps/provision_context.h"
#include "provision/steps/step_reporter.h"

#include <QString>

#include <functional>
#include <memory>

// How asking the cloud about a strip ended.
struct LinkWait {
    enum class End {
        // The strip is bound to the account and online.
        online,
        // The cloud refused the claim; `failure` says why.
        refused,
        // The screen stopped waiting, the attempts ran out or the answer could
        // not be read: the countdown leads to the retry view.
        stopped,
    };
    End end = End::stopped;
    QString failure;
};

// The linking phase: claims the strip with this serial for the account, again
// after each pause while the strip is still on its way to the cloud, until it
// is online, the claim is refused or `waiting` says the screen stopped waiting.
QCoro::Task<LinkWait> waitUntilOnline(ProvisionContext context, std::shared_ptr<StepReporter> reporter,
                                      QString serial, std::function<bool()> waiting);
