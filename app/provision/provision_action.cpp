#include "provision_action.h"

ProvisionAction::ProvisionAction(ProvisionPageState *state, int card)
    : ProvisionContext(state->context())
    , page(state)
    , card(card) {}

ProvisionPageState *ProvisionAction::shown() const {
    return page && page->isShown() ? page.data() : nullptr;
}

LogCallback ProvisionAction::log() const {
    return [page = page, card = card](const QString &line) {
        if (!page)
            return;
        page->_log(line);
        if (page->isShown())
            page->setStepActivity(card, StepActivity{line});
    };
}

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
    return [page = page, card = card](int check, int checks) {
        if (!page || !page->isShown())
            return;
        StepActivity activity = page->stepActivity(card);
        activity.check = check;
        activity.checks = checks;
        page->setStepActivity(card, activity);
    };
}

void ProvisionAction::showMessage(const QString &text, bool error) const {
    if (ProvisionPageState *state = shown())
        state->showMessage(text, error);
}
