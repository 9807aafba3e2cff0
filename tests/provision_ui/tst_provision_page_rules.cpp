// The rules of the provisioning screen's look, on plain facts: the stepper,
// the step cards, which controls can be used, the network banner, the
// linking view, the step 1 instruction, the router's proof, the working
// cards' activity and what the page brings into view.
#include "bidi_checks.h"
#include "provision/provision_page_rules.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace ProvisionPageRules;
using ProvisionLook::ColourRole;
using ProvisionLook::FocusTarget;
using ProvisionLook::LinkingForm;
using Roles = QList<ColourRole>;
using BidiChecks::fsi;
using BidiChecks::lri;

// Qt Test keeps table cells by meta type, so these types have to be declared before addColumn()
// and QFETCH can carry them. The declarations must stand outside any namespace.
Q_DECLARE_METATYPE(ProvisionPageFacts)
Q_DECLARE_METATYPE(RouterProof)
Q_DECLARE_METATYPE(std::optional<RouterProof>)

namespace {

// Sets the four facts that most rules read and leaves the others at their defaults: no busy flag,
// no network name and no router proof. A test that needs one of those sets it on the returned
// copy.
ProvisionPageFacts facts(ProvisionPhase phase, int step, bool routerOk, bool hasSelectedStrip) {
    ProvisionPageFacts facts;
    facts.phase = phase;
    facts.step = step;
    facts.routerOk = routerOk;
    facts.hasSelectedStrip = hasSelectedStrip;
    return facts;
}

// The numbers of the flags that hold, "1,2", or "none" / "all".
template <std::size_t size> QString whichHold(const std::array<bool, size> &flags) {
    // Numbers count from 1 like the steps. {true, true, false, false} gives "1,2" and {true,
    // false, false} gives "1". "all" stands for four badges as well as for three connectors, since
    // it is measured against the array's own size.
    QStringList numbers;
    for (std::size_t index = 0; index < size; ++index) {
        if (flags[index])
            numbers << QString::number(index + 1);
    }
    if (numbers.isEmpty())
        return u"none"_s;
    return numbers.size() == qsizetype(size) ? u"all"_s : numbers.join(u',');
}

// Badges as the user reads them: a check mark or the digit, "✓ 2 3 4".
QString badges(const StepperLook &look) {
    // Shows the check marks alone; which badges are filled is a separate matter, compared through
    // whichHold(). With steps 1 and 3 checked the result is "✓ 2 ✓ 4".
    QStringList shown;
    for (int step = 1; step <= stepCount; ++step)
        shown << (look.checked[step - 1] ? u"✓"_s : QString::number(step));
    return shown.join(u' ');
}

// One card: "open", "locked", "done, open" or "done, locked".
QString cardState(const CardLook &card) {
    // Done and open are independent flags, so all four combinations can be written, even "done,
    // locked" for a finished card whose earlier condition has lapsed.
    return (card.done ? u"done, "_s : QString()) + (card.open ? u"open"_s : u"locked"_s);
}

// The names come in the fixed order of the calls below, and the expected lists in the table must
// keep that order. verifyShown is left out because it says whether the button is visible, not
// whether it can be used.
QStringList enabledControls(const Controls &controls) {
    QStringList names;
    const auto add = [&](bool enabled, const QString &name) {
        if (enabled)
            names << name;
    };
    add(controls.confirmStrip, u"confirm strip"_s);
    add(controls.wifiSettings, u"wifi settings"_s);
    add(controls.routerFields, u"router fields"_s);
    add(controls.eye, u"eye"_s);
    add(controls.verifyRouter, u"verify router"_s);
    add(controls.search, u"search"_s);
    add(controls.stripEntries, u"strip entries"_s);
    add(controls.link, u"link"_s);
    return names;
}

} // namespace

// The rules are plain functions from ProvisionPageFacts to a look, so these tests need no state,
// simulator or waiting. Qt Test calls a slot whose name ends in _data first and then runs the slot
// of the same name once per row, where QFETCH reads the row's cells by column name.
class ProvisionPageRulesTest : public QObject {
    Q_OBJECT

private slots:
    void stepperFollowsTheStateTable_data();
    void stepperFollowsTheStateTable();
    void cardsFollowTheRun_data();
    void cardsFollowTheRun();
    void controlsEnabledByFlags_data();
    void controlsEnabledByFlags();
    void bannerNamesTheNetwork_data();
    void bannerNamesTheNetwork();
    void linkingViewFollowsTheCountdown_data();
    void linkingViewFollowsTheCountdown();
    void pairingInstructionNamesThePasswordPrefix_data();
    void pairingInstructionNamesThePasswordPrefix();
    void freshFactsAreAFreshScreen();
    void timedOutAdviceNamesARouterWithoutInternet_data();
    void timedOutAdviceNamesARouterWithoutInternet();
    void routerProofSaysWhatHappened_data();
    void routerProofSaysWhatHappened();
    void onlyAWorkingCardShowsItsActivity();
    void focusFollowsTheWork_data();
    void focusFollowsTheWork();
};

void ProvisionPageRulesTest::stepperFollowsTheStateTable_data() {
    QTest::addColumn<ProvisionPageFacts>("facts");
    QTest::addColumn<QString>("badges");
    QTest::addColumn<QString>("filled");
    QTest::addColumn<QString>("connectors");

    using enum ProvisionPhase;
    // Badge 1 is filled because step 1 is reached. A connector fills when the step after it is
    // reached, so none is filled yet.
    QTest::newRow("wizard, step 1") << facts(wizard, 1, false, false) << u"1 2 3 4"_s << u"1"_s << u"none"_s;
    QTest::newRow("wizard, step 2, router not verified")
        << facts(wizard, 2, false, false) << u"✓ 2 3 4"_s << u"1,2"_s << u"1"_s;
    // Verifying the router adds its check mark but does not move the step, so the filled badges
    // and connectors are the same as in the row above.
    QTest::newRow("wizard, step 2, router verified")
        << facts(wizard, 2, true, false) << u"✓ ✓ 3 4"_s << u"1,2"_s << u"1"_s;
    QTest::newRow("wizard, step 4, strip chosen, router verified")
        << facts(wizard, 4, true, true) << u"✓ ✓ ✓ 4"_s << u"all"_s << u"all"_s;
    QTest::newRow("linking") << facts(linking, 4, true, true) << u"✓ ✓ ✓ 4"_s << u"all"_s << u"all"_s;
    // The fourth check mark comes with the done phase; while linking, step 4 still shows its
    // digit.
    QTest::newRow("done") << facts(done, 4, true, true) << u"✓ ✓ ✓ ✓"_s << u"all"_s << u"all"_s;
    // A lapsed condition loses its check mark; the badge stays filled.
    QTest::newRow("step 4, router edited after verification")
        << facts(wizard, 4, false, true) << u"✓ 2 ✓ 4"_s << u"all"_s << u"all"_s;
    // Without a chosen strip, step 3 goes back to its digit, but the step reached is still 4, so
    // badges and connectors stay filled.
    QTest::newRow("step 4, strip choice cleared by a new search")
        << facts(wizard, 4, true, false) << u"✓ ✓ 3 4"_s << u"all"_s << u"all"_s;
    // The reverse case: the step falls back to 2 while the router and the strip choice still hold.
    // Marks 2 and 3 remain, and filling shrinks to badges 1 and 2 with connector 1.
    QTest::newRow("step 2 again after a repeated confirmation")
        << facts(wizard, 2, true, true) << u"✓ ✓ ✓ 4"_s << u"1,2"_s << u"1"_s;
    // The linking phase checks steps 1 to 3 whatever the fields say.
    QTest::newRow("linking, router edited meanwhile")
        << facts(linking, 4, false, true) << u"✓ ✓ ✓ 4"_s << u"all"_s << u"all"_s;
}

void ProvisionPageRulesTest::stepperFollowsTheStateTable() {
    // QFETCH makes a local variable with the column's name. From here on, facts and badges mean
    // the row's cells and hide the helper functions so named.
    QFETCH(ProvisionPageFacts, facts);
    QFETCH(QString, badges);
    QFETCH(QString, filled);
    QFETCH(QString, connectors);

    const StepperLook look = stepper(facts);
    // The leading :: reaches the helper function past the local variable badges.
    QCOMPARE(::badges(look), badges);
    QCOMPARE(whichHold(look.filled), filled);
    QCOMPARE(whichHold(look.connectors), connectors);
}

// Done and open follow different facts, so a finished card normally stays open for another go. The
// badge's colour joins the two: Neutral when locked, Primary when open and not done, Success when
// done and open.
void ProvisionPageRulesTest::cardsFollowTheRun_data() {
    QTest::addColumn<ProvisionPageFacts>("facts");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<Roles>("badgeRoles");

    using enum ProvisionPhase;
    using enum ColourRole;
    QTest::newRow("start") << facts(wizard, 1, false, false)
                           << QStringList{u"open"_s, u"locked"_s, u"locked"_s, u"locked"_s}
                           << Roles{Primary, Neutral, Neutral, Neutral};
    QTest::newRow("strip network confirmed")
        << facts(wizard, 2, false, false) << QStringList{u"done, open"_s, u"open"_s, u"locked"_s, u"locked"_s}
        << Roles{Success, Primary, Neutral, Neutral};
    // Card 3 opens as soon as the router is verified, although the step is still 2.
    QTest::newRow("router verified") << facts(wizard, 2, true, false)
                                     << QStringList{u"done, open"_s, u"done, open"_s, u"open"_s, u"locked"_s}
                                     << Roles{Success, Success, Primary, Neutral};
    QTest::newRow("strip found") << facts(wizard, 4, true, true)
                                 << QStringList{u"done, open"_s, u"done, open"_s, u"done, open"_s, u"open"_s}
                                 << Roles{Success, Success, Success, Primary};
    // Editing a router field takes away routerOk. Card 2 is open but no longer done, and card 3
    // keeps its chosen strip yet locks, because searching needs a good router. Card 4 stays open,
    // since step 4 was reached.
    QTest::newRow("router field edited afterwards")
        << facts(wizard, 4, false, true)
        << QStringList{u"done, open"_s, u"open"_s, u"done, locked"_s, u"open"_s}
        << Roles{Success, Primary, Neutral, Primary};
    QTest::newRow("done phase") << facts(done, 4, true, true)
                                << QStringList{u"done, open"_s, u"done, open"_s, u"done, open"_s,
                                               u"done, open"_s}
                                << Roles{Success, Success, Success, Success};
}

void ProvisionPageRulesTest::cardsFollowTheRun() {
    QFETCH(ProvisionPageFacts, facts);
    QFETCH(QStringList, cards);
    QFETCH(Roles, badgeRoles);

    QStringList states;
    Roles roles;
    // Qualified because the local variable cards hides the function.
    for (const CardLook &card : ProvisionPageRules::cards(facts)) {
        states << cardState(card);
        roles << card.badgeRole;
    }
    QCOMPARE(states, cards);
    QCOMPARE(roles, badgeRoles);
}

void ProvisionPageRulesTest::controlsEnabledByFlags_data() {
    QTest::addColumn<ProvisionPageFacts>("facts");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<bool>("verifyShown");

    using enum ProvisionPhase;
    // Takes the facts by value and raises one flag through a pointer to member. The row then
    // differs from its base facts by that flag alone, so a missing control can be put down to it.
    const auto busy = [](ProvisionPageFacts facts, bool ProvisionPageFacts::*flag) {
        facts.*flag = true;
        return facts;
    };

    // The eye, the verify button and the strip entries count as enabled even at step 1, where
    // their cards are locked. Being usable by these flags is separate from the card being open.
    QTest::newRow("start") << facts(wizard, 1, false, false)
                           << QStringList{u"confirm strip"_s, u"wifi settings"_s, u"eye"_s,
                                          u"verify router"_s, u"strip entries"_s}
                           << true;
    // Confirming takes away its own button and nothing else.
    QTest::newRow("confirming") << busy(facts(wizard, 1, false, false), &ProvisionPageFacts::confirming)
                                << QStringList{u"wifi settings"_s, u"eye"_s, u"verify router"_s,
                                               u"strip entries"_s}
                                << true;
    QTest::newRow("step 2") << facts(wizard, 2, false, false)
                            << QStringList{u"confirm strip"_s, u"wifi settings"_s, u"router fields"_s,
                                           u"eye"_s,           u"verify router"_s, u"strip entries"_s}
                            << true;
    // The router fields stay usable while the check runs; only the verify button drops out.
    QTest::newRow("verifying") << busy(facts(wizard, 2, false, false), &ProvisionPageFacts::verifying)
                               << QStringList{u"confirm strip"_s, u"wifi settings"_s, u"router fields"_s,
                                              u"eye"_s, u"strip entries"_s}
                               << true;
    // A verified router enables the search and hides the verify button. The button is still in the
    // enabled list, because hiding does not disable it.
    QTest::newRow("verified") << facts(wizard, 2, true, false)
                              << QStringList{u"confirm strip"_s, u"wifi settings"_s, u"router fields"_s,
                                             u"eye"_s,           u"verify router"_s, u"search"_s,
                                             u"strip entries"_s}
                              << false;
    QTest::newRow("searching") << busy(facts(wizard, 2, true, false), &ProvisionPageFacts::searching)
                               << QStringList{u"confirm strip"_s, u"wifi settings"_s, u"router fields"_s,
                                              u"eye"_s,           u"verify router"_s, u"strip entries"_s}
                               << false;
    // The chosen strip adds the link button to the controls of the verified router.
    QTest::newRow("strip found") << facts(wizard, 4, true, true)
                                 << QStringList{u"confirm strip"_s, u"wifi settings"_s, u"router fields"_s,
                                                u"eye"_s,           u"verify router"_s, u"search"_s,
                                                u"strip entries"_s, u"link"_s}
                                 << false;
    // While sending, the router fields, the verify button, the search and the link button are off,
    // so the details being sent cannot be edited and no second sending can start from the button.
    QTest::newRow("sending") << busy(facts(wizard, 4, true, true), &ProvisionPageFacts::sending)
                             << QStringList{u"confirm strip"_s, u"wifi settings"_s, u"eye"_s,
                                            u"strip entries"_s}
                             << false;
    // The same controls as in the row above. Only verifyShown differs, because it follows routerOk
    // and not the sending.
    QTest::newRow("sending with the router edited")
        << busy(facts(wizard, 4, false, true), &ProvisionPageFacts::sending)
        << QStringList{u"confirm strip"_s, u"wifi settings"_s, u"eye"_s, u"strip entries"_s} << true;
    // The link button does not wait for the router: only for a strip and no sending.
    QTest::newRow("verifying again after a search")
        << busy(facts(wizard, 4, false, true), &ProvisionPageFacts::verifying)
        << QStringList{u"confirm strip"_s, u"wifi settings"_s, u"router fields"_s,
                       u"eye"_s,           u"strip entries"_s, u"link"_s}
        << true;
}

void ProvisionPageRulesTest::controlsEnabledByFlags() {
    QFETCH(ProvisionPageFacts, facts);
    QFETCH(QStringList, enabled);
    QFETCH(bool, verifyShown);

    const Controls look = controls(facts);
    QCOMPARE(enabledControls(look), enabled);
    QCOMPARE(look.verifyShown, verifyShown);
}

void ProvisionPageRulesTest::bannerNamesTheNetwork_data() {
    // The optional keeps "no network" apart from a network with a name. Cells must have exactly
    // the column's type, which is why the names below are wrapped in std::optional<QString>.
    QTest::addColumn<std::optional<QString>>("ssid");
    QTest::addColumn<ColourRole>("role");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");

    QTest::newRow("no network") << std::optional<QString>() << ColourRole::Neutral << u"wifiOff"_s
                                << u"غير متصل بأي شبكة واي فاي"_s;
    QTest::newRow("strip network") << std::optional<QString>(u"MERAK_TAP_1A2B3C"_s) << ColourRole::Success
                                   << u"wifiTethering"_s
                                   << u"متصل الآن بشبكة المشترك: "_s + fsi(u"MERAK_TAP_1A2B3C"_s);
    // Nothing has to follow the prefix: the bare prefix already counts as a strip's network.
    QTest::newRow("the bare prefix") << std::optional<QString>(u"MERAK_TAP_"_s) << ColourRole::Success
                                     << u"wifiTethering"_s
                                     << u"متصل الآن بشبكة المشترك: "_s + fsi(u"MERAK_TAP_"_s);
    // The prefix is compared with letter case, so this name is an ordinary network.
    QTest::newRow("prefix in other letter case")
        << std::optional<QString>(u"merak_tap_1A2B3C"_s) << ColourRole::Primary << u"wifi"_s
        << u"متصل الآن بشبكة: "_s + fsi(u"merak_tap_1A2B3C"_s);
    // The prefix has to stand at the start of the name; finding it further in is not enough.
    QTest::newRow("prefix not at the start")
        << std::optional<QString>(u"My MERAK_TAP_1A2B3C"_s) << ColourRole::Primary << u"wifi"_s
        << u"متصل الآن بشبكة: "_s + fsi(u"My MERAK_TAP_1A2B3C"_s);
    QTest::newRow("router") << std::optional<QString>(u"Home-2.4G"_s) << ColourRole::Primary << u"wifi"_s
                            << u"متصل الآن بشبكة: "_s + fsi(u"Home-2.4G"_s);
    // A right-to-left name goes through the same fsi() wrapping as a Latin one.
    QTest::newRow("Arabic network name") << std::optional<QString>(u"شبكة البيت"_s) << ColourRole::Primary
                                         << u"wifi"_s << u"متصل الآن بشبكة: "_s + fsi(u"شبكة البيت"_s);
}

void ProvisionPageRulesTest::bannerNamesTheNetwork() {
    QFETCH(std::optional<QString>, ssid);
    QFETCH(ColourRole, role);
    QFETCH(QString, icon);
    QFETCH(QString, text);

    // The network name is the one fact set here, since the banner's look does not wait for a phase
    // or step.
    ProvisionPageFacts facts;
    facts.currentSsid = ssid;
    const Banner look = banner(facts);
    QCOMPARE(look.role, role);
    QCOMPARE(look.icon, icon);
    QCOMPARE(look.text, text);
}

// The ring is the share of the 60 seconds still left, so 30 gives 0.5. The spoken text follows
// Arabic counting: 60 and 30 take the singular noun, 10 takes the plural, and 2 and 1 are said in
// words without a digit.
void ProvisionPageRulesTest::linkingViewFollowsTheCountdown_data() {
    QTest::addColumn<int>("secondsLeft");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<double>("ring");
    QTest::addColumn<LinkingForm>("form");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("start, 60") << 60 << false << 1.0 << LinkingForm::Countdown << u"باقي 60 ثانية"_s;
    QTest::newRow("half way, 30") << 30 << false << 0.5 << LinkingForm::Countdown << u"باقي 30 ثانية"_s;
    QTest::newRow("ten, plural") << 10 << false << 10.0 / 60 << LinkingForm::Countdown << u"باقي 10 ثوانٍ"_s;
    QTest::newRow("two, dual") << 2 << false << 2.0 / 60 << LinkingForm::Countdown << u"باقي ثانيتين"_s;
    QTest::newRow("last second, 1") << 1 << false << 1.0 / 60 << LinkingForm::Countdown
                                    << u"باقي ثانية واحدة"_s;
    // The form turns to TimedOut with the linkTimedOut flag, which this row sets together with 0
    // seconds.
    QTest::newRow("ran out, 0") << 0 << true << 0.0 << LinkingForm::TimedOut << u"باقي 0 ثانية"_s;
}

void ProvisionPageRulesTest::linkingViewFollowsTheCountdown() {
    QFETCH(int, secondsLeft);
    QFETCH(bool, timedOut);
    QFETCH(double, ring);
    QFETCH(LinkingForm, form);

    ProvisionPageFacts facts;
    facts.phase = ProvisionPhase::linking;
    facts.secondsLeft = secondsLeft;
    facts.linkTimedOut = timedOut;
    // QCOMPARE allows doubles a tiny rounding difference, so shares such as 10 of 60 can be
    // compared directly.
    QCOMPARE(ringValue(facts), ring);
    QCOMPARE(linkingForm(facts), form);
    QFETCH(QString, spoken);
    QCOMPARE(secondsLeftText(facts), spoken);
}

void ProvisionPageRulesTest::pairingInstructionNamesThePasswordPrefix_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("instruction");

    // Builds the expected sentence with the prefix as its one variable part. The network pattern,
    // the prefix and the word MAC go through lri(), and the Arabic text around them does not.
    const auto instruction = [](const QString &prefix) {
        return u"وصّل المشترك بالكهرباء حتى يدخل وضع الإقران، ثم اتصل من هذا الكمبيوتر بشبكته التي تبدأ "
               u"باسم "_s +
               lri(u"MERAK_TAP_*"_s) + u" — كلمة مرورها "_s + lri(prefix) + u" متبوعة بآخر 7 أحرف من رقم "_s +
               lri(u"MAC"_s) + u" المطبوع على المشترك."_s;
    };
    QTest::newRow("RVLO") << u"RVLO"_s << instruction(u"RVLO"_s);
    // A second value shows that the sentence takes the prefix it is given and has none built in.
    QTest::newRow("another prefix") << u"Ab12"_s << instruction(u"Ab12"_s);
}

void ProvisionPageRulesTest::pairingInstructionNamesThePasswordPrefix() {
    QFETCH(QString, prefix);
    QFETCH(QString, instruction);
    QCOMPARE(pairingInstruction(prefix), instruction);
    // The hint takes no prefix, so it must read the same in both rows.
    QCOMPARE(stripNetworkHint(),
             u"الشبكة المطلوبة في هذه الخطوة: شبكة المشترك ("_s + lri(u"MERAK_TAP_*"_s) + u')');
}

void ProvisionPageRulesTest::freshFactsAreAFreshScreen() {
    // A null state is a valid input and gives the facts of a screen on which nothing has happened
    // yet. Step 1 of the wizard and a full 60 seconds are the starting values the other rules
    // build on.
    const ProvisionPageFacts fresh = ProvisionPageFacts::of(nullptr);
    QCOMPARE(fresh.phase, ProvisionPhase::wizard);
    QCOMPARE(fresh.step, 1);
    QCOMPARE(badges(stepper(fresh)), u"1 2 3 4"_s);
    QCOMPARE(banner(fresh).role, ColourRole::Neutral);
    QCOMPARE(fresh.secondsLeft, 60);
    QCOMPARE(linkingForm(fresh), LinkingForm::Countdown);
    QVERIFY(!fresh.hasLogs);
}

// The advice needs two things at once: the time ran out, and the router was joined but gave no
// Internet. The rows break one condition at a time, and the second row shows that the proof alone
// does not bring the advice while the countdown runs.
void ProvisionPageRulesTest::timedOutAdviceNamesARouterWithoutInternet_data() {
    QTest::addColumn<std::optional<RouterProof>>("proof");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<bool>("advised");
    QTest::newRow("no Internet, ran out")
        << std::optional(RouterProof::joinedWithoutInternet) << true << true;
    QTest::newRow("no Internet, still counting")
        << std::optional(RouterProof::joinedWithoutInternet) << false << false;
    QTest::newRow("verified, ran out") << std::optional(RouterProof::verified) << true << false;
    QTest::newRow("continued unverified, ran out")
        << std::optional(RouterProof::continuedUnverified) << true << false;
    QTest::newRow("untested, ran out") << std::optional(RouterProof::untested) << true << false;
    // An empty optional, meaning that no proof was recorded. This is different from
    // RouterProof::untested, which records that a test was not possible.
    QTest::newRow("no proof, ran out") << std::optional<RouterProof>() << true << false;
}

void ProvisionPageRulesTest::timedOutAdviceNamesARouterWithoutInternet() {
    QFETCH(std::optional<RouterProof>, proof);
    QFETCH(bool, timedOut);
    QFETCH(bool, advised);
    ProvisionPageFacts linking = facts(ProvisionPhase::linking, 4, true, true);
    linking.routerProof = proof;
    linking.linkTimedOut = timedOut;
    // Keeps the seconds in step with the flag, so that a row does not describe a countdown that
    // ran out with time left.
    linking.secondsLeft = timedOut ? 0 : 30;
    // Without advice the text is empty, which a page can take as nothing to show.
    QCOMPARE(timedOutAdvice(linking),
             advised ? u"هذا الراوتر لم يعطِ إنترنت أثناء الفحص، والمشترك يحتاج الإنترنت ليصل للسيرفر. "
                       u"تأكد أن الراوتر متصل بالإنترنت (افتح موقعًا من هاتف على نفس الشبكة)، ثم اضغط "
                       u"إعادة المحاولة — أو اضغط البدء من جديد واختر شبكة بها إنترنت."_s
                     : QString());
}

void ProvisionPageRulesTest::routerProofSaysWhatHappened_data() {
    // Unlike the advice table, this column holds a plain RouterProof: each row has a proof, and
    // the test puts it into the optional fact.
    QTest::addColumn<RouterProof>("proof");
    QTest::addColumn<ColourRole>("role");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");

    QTest::newRow("joined, Internet reachable") << RouterProof::verified << ColourRole::Success
                                                << u"checkCircle"_s << u"تم التحقق — بيانات الروتر صحيحة"_s;
    QTest::newRow("joined, no Internet")
        << RouterProof::joinedWithoutInternet << ColourRole::Alert << u"warningAmber"_s
        << u"تم الاتصال بالراوتر لكن الشبكة بلا إنترنت — المشترك يحتاج إنترنت للسحابة"_s;
    QTest::newRow("continued after a warning")
        << RouterProof::continuedUnverified << ColourRole::Alert << u"warningAmber"_s
        << u"لم يتم التحقق من بيانات الروتر — تابعت على أي حال، فراجعها إن لم يتصل المشترك"_s;
    QTest::newRow("no test possible")
        << RouterProof::untested << ColourRole::Alert << u"warningAmber"_s
        << u"تعذّر اختبار بيانات الروتر من هذا الكمبيوتر — راجعها إن لم يتصل المشترك"_s;
}

void ProvisionPageRulesTest::routerProofSaysWhatHappened() {
    QFETCH(RouterProof, proof);
    QFETCH(ColourRole, role);
    QFETCH(QString, icon);
    QFETCH(QString, text);

    // routerOk is true for all four proofs. It says that the technician may go on, while the proof
    // says how that came about and sets the colour and the text.
    ProvisionPageFacts verified = facts(ProvisionPhase::wizard, 2, true, false);
    verified.routerProof = proof;
    const Banner line = routerProofLine(verified);
    QCOMPARE(line.role, role);
    QCOMPARE(line.icon, icon);
    QCOMPARE(line.text, text);
    // Card 2 is done either way (the technician may go on), in the line's colour.
    const CardLook card = cards(verified)[1];
    QVERIFY(card.done);
    QCOMPARE(card.doneRole, role);
    // The badge takes the proof's role, so a card finished without a good proof shows Alert where
    // a verified one shows Success.
    QCOMPARE(card.badgeRole, role);
    // Even an Alert proof opens the search card and checks step 2; the warning changes the colour
    // and does not block the run.
    QVERIFY(cards(verified)[2].open);
    QVERIFY(stepper(verified).checked[1]);
}

void ProvisionPageRulesTest::onlyAWorkingCardShowsItsActivity() {
    ProvisionPageFacts working = facts(ProvisionPhase::wizard, 4, true, true);
    working.activities = {u"one"_s, u"two"_s, u"three"_s, u"four"_s};
    // Texts are present for four cards, but no busy flag is up, so none may show.
    QCOMPARE(cardActivities(working), (std::array<QString, 4>{}));

    working.verifying = true;
    // verifying belongs to card 2, so its text alone comes through and the other places stay empty
    // strings.
    QCOMPARE(cardActivities(working), (std::array<QString, 4>{QString(), u"two"_s, QString(), QString()}));
    working.confirming = true;
    working.sending = true;
    // confirming adds card 1 and sending adds card 4. Card 3 stays empty because searching is
    // still off. Several cards can be at work together, and each shows its own text.
    QCOMPARE(cardActivities(working), (std::array<QString, 4>{u"one"_s, u"two"_s, QString(), u"four"_s}));
}

void ProvisionPageRulesTest::focusFollowsTheWork_data() {
    QTest::addColumn<ProvisionPageFacts>("facts");
    QTest::addColumn<FocusTarget>("target");

    using enum ProvisionPhase;
    // Returns a changed copy, so calls can be nested to raise two flags, as the row with sending
    // and verifying does.
    const auto busy = [](ProvisionPageFacts facts, bool ProvisionPageFacts::*flag) {
        facts.*flag = true;
        return facts;
    };
    QTest::newRow("start") << facts(wizard, 1, false, false) << FocusTarget::StripConnectionCard;
    QTest::newRow("strip network confirmed") << facts(wizard, 2, false, false) << FocusTarget::RouterCard;
    QTest::newRow("verifying") << busy(facts(wizard, 2, false, false), &ProvisionPageFacts::verifying)
                               << FocusTarget::RouterCard;
    // The target moves on to the search although the step is still 2: the next open piece of work
    // decides, not the step number.
    QTest::newRow("router verified") << facts(wizard, 2, true, false) << FocusTarget::SearchCard;
    QTest::newRow("strip found") << facts(wizard, 4, true, true) << FocusTarget::LinkCard;
    // Running work comes before the step reached. By its step this row would bring the link card
    // into view, but the confirmation takes the page back to card 1.
    QTest::newRow("confirming again at the end")
        << busy(facts(wizard, 4, true, true), &ProvisionPageFacts::confirming)
        << FocusTarget::StripConnectionCard;
    // A router that is no longer good comes before the chosen strip and step 4, because it is the
    // earliest work left to do.
    QTest::newRow("router field edited afterwards")
        << facts(wizard, 4, false, true) << FocusTarget::RouterCard;
    // Two tasks run at once here. Verifying alone would choose the router card; sending outranks
    // it, so the link card is brought into view.
    QTest::newRow("sending while the router is checked again")
        << busy(busy(facts(wizard, 4, false, true), &ProvisionPageFacts::verifying),
                &ProvisionPageFacts::sending)
        << FocusTarget::LinkCard;
    // Outside the wizard the phase alone decides: linking and done have views of their own in
    // place of the cards.
    QTest::newRow("linking") << facts(linking, 4, true, true) << FocusTarget::LinkingView;
    QTest::newRow("done") << facts(done, 4, true, true) << FocusTarget::DoneView;
}

void ProvisionPageRulesTest::focusFollowsTheWork() {
    QFETCH(ProvisionPageFacts, facts);
    QFETCH(FocusTarget, target);
    QCOMPARE(focusTarget(facts), target);
}

// The rules draw nothing, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(ProvisionPageRulesTest)
#include "tst_provision_page_rules.moc"
