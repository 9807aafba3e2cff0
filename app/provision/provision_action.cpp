/*
 * Lets a running action report to a screen that may be hidden or destroyed meanwhile. The context
 * is copied at construction, so the action keeps it without the screen, while screen calls go
 * through shown(), which tests the weak pointer afresh.
 */
#include "provision_action.h"

ProvisionAction::ProvisionAction(ProvisionPageState *state, int card)
    : ProvisionContext(state->context())
    , page(state)
    , card(card) {}

// The raw pointer holds only until the next co_await; ask again after each wait.
ProvisionPageState *ProvisionAction::shown() const {
    return page && page->isShown() ? page.data() : nullptr;
}

LogCallback ProvisionAction::log() const {
    return ProvisionPageState::cardLog(page, card);
}

// Drops the line once the screen is hidden, unlike the callback from log(), which still logs while
// the screen object lives.
void ProvisionAction::logLine(const QString &text) const {
    if (ProvisionPageState *state = shown())
        state->_log(text);
    showActivity(text);
}

void ProvisionAction::showActivity(const QString &line) const {
    if (ProvisionPageState *state = shown())
        state->setStepActivity(card, StepActivity{line});
}

JoinProgress ProvisionAction::joinProgress() const {
    return ProvisionPageState::cardJoinProgress(page, card);
}

void ProvisionAction::showMessage(const QString &text, bool error) const {
    if (ProvisionPageState *state = shown())
        state->showMessage(text, error);
}
