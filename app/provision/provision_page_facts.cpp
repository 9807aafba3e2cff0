/*
 * Reads the screen's state into a plain value, so that the look rules work on one moment's facts
 * and not on the live object. Without a state the member defaults stand: the wizard at step 1,
 * with 60 seconds left.
 */
#include "provision_page_facts.h"

#include "provision/provision_page_state.h"

ProvisionPageFacts ProvisionPageFacts::of(const ProvisionPageState *state) {
    ProvisionPageFacts facts;
    if (!state)
        return facts;
    facts.phase = state->phase();
    facts.step = state->step();
    facts.routerOk = state->routerOk();
    facts.routerProof = state->routerProof();
    facts.hasSelectedStrip = state->hasSelectedStrip();
    facts.confirming = state->confirming();
    facts.verifying = state->verifying();
    facts.searching = state->searching();
    facts.sending = state->sending();
    facts.currentSsid = state->currentSsid();
    facts.secondsLeft = state->secondsLeft();
    facts.linkTimedOut = state->linkTimedOut();
    facts.hasLogs = !state->logs().isEmpty();
    // Cards count from 1 and the array from 0: card 4 fills slot 3.
    for (int card = 1; card <= int(facts.activities.size()); ++card)
        facts.activities[card - 1] = state->stepActivity(card).text();
    return facts;
}
