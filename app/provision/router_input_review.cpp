/*
 * Puts the findings of the router checks to the user and turns the answers into a yes or no.
 * reviewRouterInput repeats checkRouterInput on the screen's fields, changing them or noting a
 * choice after each question, until the pair passes, is refused or the user stops.
 * routerSecurityAllows comes later, once a scan has shown how the network is protected. The screen
 * may go away during a question, so both look at it again before going on.
 */
#include "router_input_review.h"

#include "provision/router_input_check.h"

QCoro::Task<bool> reviewRouterInput(QPointer<ProvisionPageState> screen) {
    RouterInputKept kept;
    for (;;) {
        ProvisionPageState *state = screen && screen->isShown() ? screen.data() : nullptr;
        if (!state)
            co_return false;
        // Worked out anew on each pass, because the name or the scan may have changed while a
        // question was open.
        kept.ssidSeen = networkNamed(state->networks()->scanned(), state->routerSsid()).has_value();
        const RouterInputFinding finding =
            checkRouterInput(state->routerSsidInUse(), state->routerPassword(), kept);
        if (finding.action == RouterInputAction::proceed)
            co_return true;
        if (finding.action == RouterInputAction::refuse) {
            state->showMessage(finding.message);
            co_return false;
        }
        const std::optional<bool> answer = co_await state->warnDialog()->ask(
            finding.title, finding.message, finding.confirmText, finding.cancelText);
        // The pointer from before the wait may dangle by now, so it is taken again from the
        // QPointer.
        state = screen && screen->isShown() ? screen.data() : nullptr;
        // Closing the dialog in any other way stops, whatever the question.
        if (!state || !answer)
            co_return false;
        switch (finding.action) {
        case RouterInputAction::offerRemoval:
            if (!*answer)
                co_return false;
            // A name in range keeps its invisible characters, since the router would not be found
            // without them; the pass phrase is cleaned either way.
            if (!kept.ssidSeen)
                state->setRouterSsid(withoutInvisibleCharacters(state->routerSsid()));
            state->setRouterPassword(withoutInvisibleCharacters(state->routerPassword()));
            break;
        // The one question where cancel does not stop: the flag keeps the digits and the loop goes
        // on to the next check.
        case RouterInputAction::offerDigitConversion:
            if (*answer)
                state->setRouterPassword(withLatinDigits(state->routerPassword()));
            else
                kept.digits = true;
            break;
        case RouterInputAction::warnEdgeSpaces:
            if (!*answer)
                co_return false;
            kept.edgeSpaces = true;
            break;
        default:
            co_return false;
        }
    }
}

// The arguments are taken by value so that they outlive the caller's own while the question is
// open.
QCoro::Task<bool> routerSecurityAllows(std::shared_ptr<StepReporter> reporter, QString ssid,
                                       QList<VisibleNetwork> scanned) {
    const std::optional<VisibleNetwork> network = networkNamed(scanned, ssid);
    if (!network)
        co_return true;
    const RouterInputFinding finding = checkRouterSecurity(ssid, routerSecurityOf(*network));
    if (finding.action == RouterInputAction::refuse) {
        reporter->showMessage(finding.message);
        co_return false;
    }
    if (finding.action != RouterInputAction::confirmOpenNetwork)
        co_return reporter->shown();
    const std::optional<bool> goOn =
        co_await reporter->ask(finding.title, finding.message, finding.confirmText, finding.cancelText);
    // Both a cancel and a dialog closed without an answer compare unequal to true and stop the
    // join.
    co_return goOn == true && reporter->shown();
}
