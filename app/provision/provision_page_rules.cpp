/*
 * Turns one snapshot of facts into what the screen shows: badges, cards, enabled controls,
 * banners, texts and the part to bring into view. The functions keep nothing between calls, so
 * equal facts give equal results. They build on one another: cards() takes card 2's done colour
 * from routerProofLine(), and focusTarget() reads cards() and the busy flags that cardActivities()
 * uses too. A change to when a card is open or done therefore also moves the focus. Steps count
 * from 1, array indexes from 0.
 */
#include "provision_page_rules.h"

#include "common/arabic_count.h"
#include "common/bidi_isolate.h"
#include "common/provision_texts.h"
#include "wifi/strip_constants.h"

#include <algorithm>

namespace ProvisionPageRules {

namespace {

using ProvisionLook::ColourRole;

// The busy flag of each card's action, cards 1 to 4.
std::array<bool, stepCount> working(const ProvisionPageFacts &facts) {
    return {facts.confirming, facts.verifying, facts.searching, facts.sending};
}

// The ring always measures one minute, whatever the countdown was started with.
constexpr double ringSeconds = 60;

// How many steps lie behind: the badges up to it and the lines before it are reached.
int stepsReached(const ProvisionPageFacts &facts) {
    // Wizard step 1 gives 0 and step 3 gives 2. Linking and done give 3, so all four badges are
    // filled and all three connectors reached.
    return facts.phase == ProvisionPhase::wizard ? facts.step - 1 : stepCount - 1;
}

bool stepChecked(const ProvisionPageFacts &facts, int step) {
    if (facts.phase == ProvisionPhase::done)
        return true;
    // The link button does not ask for routerOk, so linking checks steps 1 to 3 by phase, even
    // when the router was not proved.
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

StepperLook stepper(const ProvisionPageFacts &facts) {
    const int reached = stepsReached(facts);
    StepperLook look;
    for (int step = 1; step <= stepCount; ++step) {
        // The current step's badge is filled as well: at wizard step 3, reached is 2, which fills
        // badges 1 to 3 and connectors 1 and 2.
        look.filled[step - 1] = step - 1 <= reached;
        look.checked[step - 1] = stepChecked(facts, step);
    }
    for (int step = 1; step < stepCount; ++step)
        look.connectors[step - 1] = step <= reached;
    return look;
}

std::array<CardLook, stepCount> cards(const ProvisionPageFacts &facts) {
    std::array<CardLook, stepCount> look;
    const ColourRole success = ColourRole::Success;
    look[0] = {facts.step > 1, true, success, {}};
    look[1] = {facts.routerOk, facts.step >= 2, routerProofLine(facts).role, {}};
    // Done and open are independent. If the router fields are edited after a strip was selected,
    // routerOk falls: card 3 closes while still done, and card 4 stays open.
    look[2] = {facts.hasSelectedStrip, facts.step >= 2 && facts.routerOk, success, {}};
    look[3] = {facts.phase == ProvisionPhase::done, facts.hasSelectedStrip, success, {}};
    for (CardLook &card : look) {
        // Closed outranks done, so a card that is done but closed gets the neutral badge.
        card.badgeRole = !card.open ? ColourRole::Neutral : card.done ? card.doneRole : ColourRole::Primary;
    }
    return look;
}

Controls controls(const ProvisionPageFacts &facts) {
    Controls enabled;
    enabled.confirmStrip = !facts.confirming;
    enabled.wifiSettings = true;
    enabled.routerFields = facts.step >= 2 && !facts.sending;
    enabled.eye = true;
    enabled.verifyShown = !facts.routerOk;
    enabled.verifyRouter = !facts.verifying && !facts.sending;
    // Searching needs routerOk while linking needs a selected strip instead; sending blocks both,
    // as well as the router fields and the verification.
    enabled.search = !facts.searching && !facts.sending && facts.routerOk;
    enabled.stripEntries = true;
    enabled.link = !facts.sending && facts.hasSelectedStrip;
    return enabled;
}

Banner banner(const ProvisionPageFacts &facts) {
    if (!facts.currentSsid)
        return {ColourRole::Neutral, QStringLiteral("wifiOff"), QStringLiteral("غير متصل بأي شبكة واي فاي")};
    const QString &ssid = *facts.currentSsid;
    if (ssid.startsWith(stripSsidPrefix, Qt::CaseSensitive))
        return {ColourRole::Success, QStringLiteral("wifiTethering"),
                QStringLiteral("متصل الآن بشبكة المشترك: ") + bidiIsolated(ssid)};
    return {ColourRole::Primary, QStringLiteral("wifi"),
            QStringLiteral("متصل الآن بشبكة: ") + bidiIsolated(ssid)};
}

Banner routerProofLine(const ProvisionPageFacts &facts) {
    const ColourRole warning = ColourRole::Alert;
    const QString warningIcon = QStringLiteral("warningAmber");
    // A missing proof takes the verified branch, which lets cards() call this before a router was
    // checked; card 2 shows that role only once it is done.
    switch (facts.routerProof.value_or(RouterProof::verified)) {
    case RouterProof::verified:
        return {ColourRole::Success, QStringLiteral("checkCircle"), ProvisionTexts::routerVerified};
    case RouterProof::joinedWithoutInternet:
        return {warning, warningIcon, ProvisionTexts::routerWithoutInternet};
    case RouterProof::continuedUnverified:
        return {
            warning, warningIcon,
            QStringLiteral("لم يتم التحقق من بيانات الروتر — تابعت على أي حال، فراجعها إن لم يتصل المشترك")};
    case RouterProof::untested:
        return {warning, warningIcon,
                QStringLiteral("تعذّر اختبار بيانات الروتر من هذا الكمبيوتر — راجعها إن لم يتصل المشترك")};
    }
    return {};
}

std::array<QString, stepCount> cardActivities(const ProvisionPageFacts &facts) {
    std::array<QString, stepCount> shown;
    const std::array<bool, stepCount> busy = working(facts);
    // The flag decides, not the text: an activity left over on a card that no longer runs is not
    // shown.
    for (int card = 0; card < stepCount; ++card)
        shown[card] = busy[card] ? facts.activities[card] : QString();
    return shown;
}

ProvisionLook::FocusTarget focusTarget(const ProvisionPageFacts &facts) {
    using ProvisionLook::FocusTarget;
    // The phases come before the busy flags because the sending flag can still be set when the
    // linking starts; card 4 would otherwise keep the focus.
    if (facts.phase == ProvisionPhase::done)
        return FocusTarget::DoneView;
    if (facts.phase == ProvisionPhase::linking)
        return FocusTarget::LinkingView;
    constexpr std::array<FocusTarget, stepCount> cardTargets{FocusTarget::StripConnectionCard,
                                                             FocusTarget::RouterCard, FocusTarget::SearchCard,
                                                             FocusTarget::LinkCard};
    const std::array<bool, stepCount> busy = working(facts);
    // The latest step that works wins: sending goes on while an earlier step is redone.
    for (int card = stepCount - 1; card >= 0; --card) {
        if (busy[card])
            return cardTargets[card];
    }
    const std::array<CardLook, stepCount> look = cards(facts);
    for (int card = 0; card < stepCount; ++card) {
        // With the strip confirmed and the router proved, cards 1 and 2 are done, so an open card
        // 3 without a selected strip gets the focus.
        if (look[card].open && !look[card].done)
            return cardTargets[card];
    }
    return cardTargets.back();
}

QString secondsLeftText(const ProvisionPageFacts &facts) {
    return QStringLiteral("باقي ") + arabicCount(facts.secondsLeft, ArabicNouns::second);
}

QString timedOutAdvice(const ProvisionPageFacts &facts) {
    if (!facts.linkTimedOut || facts.routerProof != RouterProof::joinedWithoutInternet)
        return {};
    return QStringLiteral("هذا الراوتر لم يعطِ إنترنت أثناء الفحص، والمشترك يحتاج الإنترنت ليصل للسيرفر. "
                          "تأكد أن الراوتر متصل بالإنترنت (افتح موقعًا من هاتف على نفس الشبكة)، ثم اضغط "
                          "إعادة المحاولة — أو اضغط البدء من جديد واختر شبكة بها إنترنت.");
}

ProvisionLook::LinkingForm linkingForm(const ProvisionPageFacts &facts) {
    return facts.linkTimedOut ? ProvisionLook::LinkingForm::TimedOut : ProvisionLook::LinkingForm::Countdown;
}

double ringValue(const ProvisionPageFacts &facts) {
    // ringSeconds is a double, so the division keeps its fraction: 45 seconds give 0.75. A
    // countdown of 90 seconds would give 1.5 and is held at a full ring until 60 are left.
    return std::clamp(facts.secondsLeft / ringSeconds, 0.0, 1.0);
}

QString pairingInstruction(const QString &stripPasswordPrefix) {
    return QStringLiteral(
               "وصّل المشترك بالكهرباء حتى يدخل وضع الإقران، ثم اتصل من هذا الكمبيوتر بشبكته التي تبدأ "
               "باسم ") +
           bidiLeftToRight(stripSsidPattern) + QStringLiteral(" — كلمة مرورها ") +
           bidiLeftToRight(stripPasswordPrefix) + QStringLiteral(" متبوعة بآخر 7 أحرف من رقم ") +
           bidiLeftToRight(QStringLiteral("MAC")) + QStringLiteral(" المطبوع على المشترك.");
}

QString stripNetworkHint() {
    return QStringLiteral("الشبكة المطلوبة في هذه الخطوة: شبكة المشترك (") +
           bidiLeftToRight(stripSsidPattern) + u')';
}

} // namespace ProvisionPageRules
