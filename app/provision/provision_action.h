#pragma once

#include "provision/provision_page_state.h"
#include "provision/steps/unexpected_failure.h"

// What one running action of the provisioning screen needs, taken before its
// first wait: the screen's context, and the screen itself, reached only through
// shown(), which is null once it is gone. An action that runs for a step card
// (1 to 4) shows its progress lines and join checks in that card.
struct ProvisionAction : ProvisionContext {
    explicit ProvisionAction(ProvisionPageState *state, int card = 0);

    ProvisionPageState *shown() const;
    LogCallback log() const;
    void logLine(const QString &text) const;
    // The card's activity: a new line, or which join check the PC is at.
    void showActivity(const QString &line) const;
    JoinProgress joinProgress() const;
    void showMessage(const QString &text, bool error = true) const;

    QPointer<ProvisionPageState> page;
    int card = 0;
};
