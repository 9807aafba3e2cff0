/*
 * Puts the findings of the router checks to the user and turns the answers into changed fields or
 * a stop. reviewRouterInput() repeats read, check, ask and apply until a check has nothing left to
 * say, while routerSecurityAllows() asks at most once. Both suspend while a question is open, so
 * they test shown() again before letting the caller go on.
 */
#include "router_input_review.h"

#include "provision/router_input_check.h"

QCoro::Task<bool> reviewRouterInput(std::shared_ptr<StepReporter> reporter, RouterFieldAccess fields) {
    RouterInputKept kept;
    for (;;) {
        if (!reporter->shown())
            co_return false;
        const RouterFields typed = fields.read();
        // Worked out afresh each round, since a removal can turn the name into that of a network
        // in range.
        kept.ssidSeen = networkNamed(typed.scanned, typed.ssid).has_value();
        const RouterInputFinding finding =
            checkRouterInput(ssidInUse(typed.ssid, typed.scanned), typed.password, kept);
        if (finding.action == RouterInputAction::proceed)
            co_return true;
        if (finding.action == RouterInputAction::refuse) {
            reporter->showMessage(finding.message);
            co_return false;
        }
        const std::optional<bool> answer =
            co_await reporter->ask(finding.title, finding.message, finding.confirmText, finding.cancelText);
        // Closing the dialog in any other way stops, whatever the question.
        if (!reporter->shown() || !answer)
            co_return false;
        // Read again because the fields may have changed while the question was open, and a fix
        // must not write back the older text.
        const RouterFields now = fields.read();
        switch (finding.action) {
        case RouterInputAction::offerRemoval:
            if (!*answer)
                co_return false;
            fields.write(kept.ssidSeen ? now.ssid : withoutInvisibleCharacters(now.ssid),
                         withoutInvisibleCharacters(now.password));
            break;
        // Here a "no" does not end the review. The flag keeps the next round from finding the same
        // digits and asking again.
        case RouterInputAction::offerDigitConversion:
            if (*answer)
                fields.write(now.ssid, withLatinDigits(now.password));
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
    // A question closed without an answer compares unequal to true and so counts as a "no".
    co_return goOn == true && reporter->shown();
}
