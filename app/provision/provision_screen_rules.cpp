/*
 * Decides how the provisioning screen looks from a snapshot of facts alone. The functions keep
 * nothing between calls, so equal facts give equal results. stepper() and cards() describe the
 * same steps from two sides, so their conditions have to agree: step 1, for instance, counts as
 * finished past step 1 in both. The remaining functions cover the controls, the network banner,
 * the linking view and the pairing text.
 */
#include "provision_screen_rules.h"

#include "wifi/strip_constants.h"

#include <algorithm>

namespace ProvisionScreenRules {

namespace {

// The ring always measures one minute, whatever the countdown was started with.
constexpr double ringSeconds = 60;

// How many steps lie behind: the badges up to it and the lines before it are reached.
int stepsReached(const ProvisionScreenFacts &facts) {
    // At wizard step 3 two steps lie behind. Outside the wizard the step number is ignored and all
    // but the last count as passed.
    return facts.phase == ProvisionPhase::wizard ? facts.step - 1 : stepCount - 1;
}

bool stepChecked(const ProvisionScreenFacts &facts, int step) {
    if (facts.phase == ProvisionPhase::done)
        return true;
    // The last step falls through to the default below, so it is checked only once the phase is
    // done.
    if (facts.phase == ProvisionPhase::linking && step <= 3)
        return true;
    switch (step) {
    case 1:
        return facts.step > 1;
    case 2:
        return facts.routerOk;
    case 3:
        return facts.hasSelectedStrip;
    default:
        return false;
    }
}

} // namespace

StepperLook stepper(const ProvisionScreenFacts &facts) {
    const int reached = stepsReached(facts);
    StepperLook look;
    for (int step = 1; step <= stepCount; ++step) {
        look.filled[step - 1] = step - 1 <= reached;
        look.checked[step - 1] = stepChecked(facts, step);
    }
    for (int step = 1; step < stepCount; ++step)
        look.connectors[step - 1] = step <= reached;
    return look;
}

std::array<CardLook, stepCount> cards(const ProvisionScreenFacts &facts) {
    std::array<CardLook, stepCount> look;
    // Each entry holds done, open and an empty badge role, which the loop below fills in.
    look[0] = {facts.step > 1, true, {}};
    look[1] = {facts.routerOk, facts.step >= 2, {}};
    look[2] = {facts.hasSelectedStrip, facts.step >= 2 && facts.routerOk, {}};
    look[3] = {facts.phase == ProvisionPhase::done, facts.hasSelectedStrip, {}};
    for (CardLook &card : look) {
        // Open is tested first, so a card that is done but closed stays neutral.
        card.badgeRole = !card.open  ? QStringLiteral("neutral")
                         : card.done ? QStringLiteral("success")
                                     : QStringLiteral("primary");
    }
    return look;
}

Controls controls(const ProvisionScreenFacts &facts) {
    Controls enabled;
    enabled.confirmStrip = !facts.confirming;
    enabled.wifiSettings = true;
    // The fields lock during sending, so the router details cannot be edited while they are in
    // use.
    enabled.routerFields = facts.step >= 2 && !facts.sending;
    enabled.eye = true;
    enabled.verifyShown = !facts.routerOk;
    enabled.verifyRouter = !facts.verifying && !facts.sending;
    // Searching needs an accepted router, and one search or sending at a time blocks another.
    enabled.search = !facts.searching && !facts.sending && facts.routerOk;
    enabled.stripEntries = true;
    enabled.link = !facts.sending && facts.hasSelectedStrip;
    return enabled;
}

Banner banner(const ProvisionScreenFacts &facts) {
    if (!facts.currentSsid)
        return {QStringLiteral("neutral"), QStringLiteral("wifiOff"),
                QStringLiteral("غير متصل بأي شبكة واي فاي")};
    const QString &ssid = *facts.currentSsid;
    // The match is case-sensitive and comes before the general case: a name that differs only in
    // case counts as an ordinary network.
    if (ssid.startsWith(stripSsidPrefix, Qt::CaseSensitive))
        return {QStringLiteral("success"), QStringLiteral("wifiTethering"),
                QStringLiteral("متصل الآن بشبكة المشترك: ") + ssid};
    return {QStringLiteral("primary"), QStringLiteral("wifi"), QStringLiteral("متصل الآن بشبكة: ") + ssid};
}

QString linkingForm(const ProvisionScreenFacts &facts) {
    return facts.linkTimedOut ? QStringLiteral("timedOut") : QStringLiteral("countdown");
}

double ringValue(const ProvisionScreenFacts &facts) {
    // 30 seconds left give 0.5. A countdown of 90 seconds gives 1.5, held at 1 until less than a
    // minute remains, and a negative value gives 0.
    return std::clamp(facts.secondsLeft / ringSeconds, 0.0, 1.0);
}

// The network name is written into the text, whereas banner() uses stripSsidPrefix, so changing
// one does not change the other.
QString pairingInstruction(const QString &stripPasswordPrefix) {
    return QStringLiteral(
               "وصّل المشترك بالكهرباء حتى يدخل وضع الإقران، ثم اتصل من هذا الكمبيوتر بشبكته التي تبدأ "
               "باسم MERAK_TAP_* — كلمة مرورها ") +
           stripPasswordPrefix + QStringLiteral(" متبوعة بآخر 7 أحرف من رقم MAC المطبوع على المشترك.");
}

} // namespace ProvisionScreenRules
