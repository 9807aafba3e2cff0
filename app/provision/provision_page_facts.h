#pragma once

#include "provision/provision_phase.h"
#include "provision/router_proof.h"

#include <QString>

#include <array>
#include <optional>

class ProvisionPageState;

// What the provisioning screen's look depends on, read from its state at one
// moment. The rules of the look (provision_page_rules.h) take only this.
struct ProvisionPageFacts {
    ProvisionPhase phase = ProvisionPhase::wizard;
    int step = 1;
    bool routerOk = false;
    std::optional<RouterProof> routerProof;
    bool hasSelectedStrip = false;
    bool confirming = false;
    bool verifying = false;
    bool searching = false;
    bool sending = false;
    std::optional<QString> currentSsid;
    int secondsLeft = 60;
    bool linkTimedOut = false;
    bool hasLogs = false;
    // What each card's action is doing (cards 1 to 4), empty while idle.
    std::array<QString, 4> activities;

    // A fresh screen's facts when there is no state.
    static ProvisionPageFacts of(const ProvisionPageState *state);
};
