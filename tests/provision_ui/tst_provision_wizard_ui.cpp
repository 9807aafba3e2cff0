// The wizard's four step cards and the stepper above them as a technician
// meets them: the real buttons clicked, the real fields typed into, on the
// screen's real state in a simulated Wi-Fi world.
#include "bidi_checks.h"
#include "build_settings.h"
#include "provision/provision_page_model.h"
#include "provision/provision_page_state.h"
#include "provision_scene.h"
#include "ui/message_bar_queue.h"

#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using BidiChecks::lri;

namespace {

// Cards 1 and 3 are both compared with this text. The comparison is character by character, so the
// characters that lri puts round the network name count as part of the expected hint.
const QString stepHint = u"الشبكة المطلوبة في هذه الخطوة: شبكة المشترك ("_s + lri(u"MERAK_TAP_*"_s) + u')';

// Entry 0 is card 1. Reading the four states into one list lets a single QCOMPARE check them
// together and report the first index that differs.
QStringList cardsOf(const ProvisionScene &scene) {
    QStringList cards;
    for (int number = 1; number <= 4; ++number)
        cards << scene.cardState(number);
    return cards;
}

QStringList badgeRolesOf(const ProvisionScene &scene) {
    QStringList roles;
    for (int number = 1; number <= 4; ++number)
        roles << scene.cardBadgeRole(number);
    return roles;
}

// The texts of the hint lines inside a card, in order.
QStringList hintsIn(const ProvisionScene &scene, const QString &cardName) {
    // The search goes down through the card's whole object tree and does not filter on visibility,
    // so a hidden hint line would be listed too. The card must exist, as the result of item() is
    // used directly.
    QStringList texts;
    for (auto *text : scene.item(cardName)->findChildren<QQuickItem *>(u"expectedNetText"_s))
        texts << RootScene::textOf(text);
    return texts;
}

// The whole item lies within the part of the page that is scrolled into view.
bool inView(const ProvisionScene &scene, const QQuickItem *item) {
    // A missing or hidden item counts as out of view, so callers can poll with an item that has
    // yet to appear.
    if (!item || !item->isVisible())
        return false;
    // Both rectangles are in scene coordinates and only the vertical edges are compared. The half
    // pixel allows for fractional scroll positions: with a body ending at 700, an item ending at
    // 700.4 passes and one ending at 701 fails.
    const QRectF body = ProvisionScene::sceneRect(scene.item(u"provisionBody"_s));
    const QRectF shape = ProvisionScene::sceneRect(item);
    return shape.top() >= body.top() - 0.5 && shape.bottom() <= body.bottom() + 0.5;
}

} // namespace

// Each test builds its own ProvisionScene, so no wizard state passes from one test to the next.
// Within a test the order matters, because a later card only opens through the steps before it.
// Waits on the simulated world use worldWait; the plain QTRY macros cover the screen's own
// reactions.
class ProvisionWizardUiTest : public QObject {
    Q_OBJECT

private slots:
    void stepperAndCardsFollowTheRun();
    void cardsShowTheirTexts();
    // Qt Test does not run a _data slot as a test of its own: it fills the rows for the slot of
    // the same name, which then runs once for each row.
    void controlsWhileSending_data();
    void controlsWhileSending();
    void wifiSettingsButtonOpensTheSettingsPage();
    void openedAndWorkingCardsComeIntoView();
    void messageBarLeavesTheNextControlsClear_data();
    void messageBarLeavesTheNextControlsClear();
};

// One continuous run from the first card to the last, then an edit that undoes part of it. Every
// block starts from the state the previous one left, so the blocks cannot be reordered or run
// alone.
void ProvisionWizardUiTest::stepperAndCardsFollowTheRun() {
    ProvisionScene scene;
    QVERIFY(scene.open());

    // Start: only step 1; the locked cards' controls do not exist.
    QCOMPARE(scene.stepperBadges(), u"1 2 3 4"_s);
    QCOMPARE(scene.stepperFilled(), u"1"_s);
    QCOMPARE(scene.connectorsFilled(), u"none"_s);
    QCOMPARE(cardsOf(scene), (QStringList{u"open"_s, u"locked"_s, u"locked"_s, u"locked"_s}));
    QCOMPARE(badgeRolesOf(scene), (QStringList{u"primary"_s, u"neutral"_s, u"neutral"_s, u"neutral"_s}));
    // Absent is stricter than hidden: item() must give null here, whereas the verified line
    // further down exists and is merely invisible. The name is passed as the message because a
    // bare failure in a loop would not tell which control it was.
    for (const QString &name :
         {u"routerSsidField"_s, u"routerPasswordField"_s, u"routerEyeButton"_s, u"verifyRouterButton"_s,
          u"searchButton"_s, u"stripEntry0"_s, u"linkButton"_s})
        QVERIFY2(!scene.item(name), qPrintable(name));
    QVERIFY(scene.item(u"confirmStripButton"_s)->isEnabled());
    QVERIFY(scene.item(u"wifiSettingsButton"_s)->isEnabled());

    // The confirmation: a spinner while it runs, then step 2 opens.
    scene.press(u"confirmStripButton"_s);
    // Checked without waiting, so the click itself has to set the busy state. A button that became
    // busy only later could be pressed twice.
    QVERIFY(scene.state->confirming());
    QVERIFY(scene.spinning(u"confirmStripButton"_s));
    QVERIFY(!scene.item(u"confirmStripButton"_s)->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(scene.state->step(), 2, worldWait);
    // The step number and the end of the spinner are waited for separately, so the test does not
    // depend on which of the two comes first.
    QTRY_VERIFY_WITH_TIMEOUT(!scene.spinning(u"confirmStripButton"_s), worldWait);
    QVERIFY(scene.item(u"confirmStripButton"_s)->isEnabled());
    QCOMPARE(scene.stepperBadges(), u"✓ 2 3 4"_s);
    QCOMPARE(scene.stepperFilled(), u"1,2"_s);
    QCOMPARE(scene.connectorsFilled(), u"1"_s);
    QCOMPARE(cardsOf(scene), (QStringList{u"done, open"_s, u"open"_s, u"locked"_s, u"locked"_s}));
    QCOMPARE(badgeRolesOf(scene), (QStringList{u"success"_s, u"primary"_s, u"neutral"_s, u"neutral"_s}));
    QVERIFY(scene.item(u"verifyRouterButton"_s)->isVisible());
    QVERIFY(!scene.item(u"routerVerifiedLine"_s)->isVisible());
    QVERIFY(!scene.item(u"searchButton"_s));

    // The verification: a spinner, then the verified line in place of the button.
    scene.typeInto(u"routerSsidField"_s, ProvisionScene::routerSsid);
    scene.typeInto(u"routerPasswordField"_s, ProvisionScene::routerKey);
    scene.press(u"verifyRouterButton"_s);
    QVERIFY(scene.state->verifying());
    QVERIFY(scene.spinning(u"verifyRouterButton"_s));
    QVERIFY(!scene.item(u"verifyRouterButton"_s)->isEnabled());
    // Both conditions belong in one wait: verifying() also turns false after a failed attempt, and
    // routerOk() alone would not show that the run has ended.
    QTRY_VERIFY_WITH_TIMEOUT(scene.state->routerOk() && !scene.state->verifying(), worldWait);
    QCOMPARE(scene.stepperBadges(), u"✓ ✓ 3 4"_s);
    // Card 3 is open by now, yet its stepper badge is not filled and the connectors are as they
    // were after the confirmation. Badge texts, fills and card states are therefore checked
    // separately; the fill goes straight from "1,2" to "all" once the search succeeds.
    QCOMPARE(scene.stepperFilled(), u"1,2"_s);
    QCOMPARE(scene.connectorsFilled(), u"1"_s);
    QCOMPARE(cardsOf(scene), (QStringList{u"done, open"_s, u"done, open"_s, u"open"_s, u"locked"_s}));
    QCOMPARE(badgeRolesOf(scene), (QStringList{u"success"_s, u"success"_s, u"primary"_s, u"neutral"_s}));
    QVERIFY(!scene.item(u"verifyRouterButton"_s)->isVisible());
    QVERIFY(scene.item(u"routerVerifiedLine"_s)->isVisible());
    QVERIFY(scene.item(u"searchButton"_s)->isEnabled());
    QVERIFY(!scene.item(u"stripEntry0"_s));

    // The search: the strip is listed, chosen; step 4 opens.
    QTRY_VERIFY_WITH_TIMEOUT(scene.stripPort.isOpen(), worldWait);
    scene.press(u"searchButton"_s);
    QVERIFY(scene.state->searching());
    QVERIFY(scene.spinning(u"searchButton"_s));
    QVERIFY(!scene.item(u"searchButton"_s)->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(scene.state->step(), 4, worldWait);
    QTRY_VERIFY_WITH_TIMEOUT(!scene.state->searching(), worldWait);
    QCOMPARE(scene.stepperBadges(), u"✓ ✓ ✓ 4"_s);
    QCOMPARE(scene.stepperFilled(), u"all"_s);
    QCOMPARE(scene.connectorsFilled(), u"all"_s);
    QCOMPARE(cardsOf(scene), (QStringList{u"done, open"_s, u"done, open"_s, u"done, open"_s, u"open"_s}));
    QCOMPARE(badgeRolesOf(scene), (QStringList{u"success"_s, u"success"_s, u"success"_s, u"primary"_s}));
    auto *entry = scene.item(u"stripEntry0"_s);
    QVERIFY(entry);
    QCOMPARE(RootScene::textOf(entry), lri(ProvisionScene::stripSsid));
    // The single result is already chosen without a click, and the missing second entry shows that
    // the list holds just this one.
    QVERIFY(entry->property("checked").toBool());
    QVERIFY(!scene.item(u"stripEntry1"_s));
    // The row starts at the right edge, as the other rows of the card do; the
    // strip's name inside it is written left to right.
    QVERIFY(entry->property("mirrored").toBool());
    const QRectF indicator = ProvisionScene::sceneRect(entry->property("indicator").value<QQuickItem *>());
    const QRectF row = ProvisionScene::sceneRect(entry);
    // Compares the gap on each side of the indicator. In a row from 0 to 400 with the indicator
    // from 370 to 390, the right gap is 10 and the left gap 370, so it counts as being at the
    // right.
    QVERIFY2(row.right() - indicator.right() < indicator.left() - row.left(),
             "the indicator is not at the start (right) of the row");
    const QRectF label = ProvisionScene::sceneRect(entry->property("contentItem").value<QQuickItem *>());
    // Only the left edges are compared, so a label whose box also reaches under the indicator
    // still passes.
    QVERIFY(label.left() <= indicator.left());
    QVERIFY(scene.item(u"linkButton"_s)->isEnabled());

    // Choosing the listed strip keeps it chosen.
    scene.press(entry);
    QVERIFY(entry->property("checked").toBool());
    QCOMPARE(scene.state->selectedStripText(), ProvisionScene::stripSsid);

    // A router field edited afterwards: step 2 loses its check mark at once and
    // the search locks, still drawn as done.
    scene.typeInto(u"routerPasswordField"_s, u"x"_s);
    QVERIFY(!scene.state->routerOk());
    QCOMPARE(scene.stepperBadges(), u"✓ 2 ✓ 4"_s);
    QCOMPARE(scene.stepperFilled(), u"all"_s);
    // Card 3 keeps its done mark while locked, and card 4 stays open because the strip has already
    // been found. Two badges are therefore primary at the same time.
    QCOMPARE(cardsOf(scene), (QStringList{u"done, open"_s, u"open"_s, u"done, locked"_s, u"open"_s}));
    QCOMPARE(badgeRolesOf(scene), (QStringList{u"success"_s, u"primary"_s, u"neutral"_s, u"primary"_s}));
    QVERIFY(scene.item(u"verifyRouterButton"_s)->isVisible());
    // The card's state changes at once, but its controls may be removed a little later, so their
    // absence is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!scene.item(u"searchButton"_s), worldWait);
    QVERIFY(scene.item(u"linkButton"_s)->isEnabled());

    // Editing it back restores the verification without a new one.
    QTest::keyClick(scene.window, Qt::Key_Backspace);
    // No button was pressed in between, so the verification is tied to the values that were
    // verified; an edit does not discard it for good.
    QVERIFY(scene.state->routerOk());
    QCOMPARE(scene.stepperBadges(), u"✓ ✓ ✓ 4"_s);
    QCOMPARE(cardsOf(scene), (QStringList{u"done, open"_s, u"done, open"_s, u"done, open"_s, u"open"_s}));
}

void ProvisionWizardUiTest::cardsShowTheirTexts() {
    ProvisionScene scene;
    QVERIFY(scene.open());

    const QStringList titles{u"التوصيل بشبكة المشترك"_s, u"بيانات الروتر"_s, u"بحث عن المشترك"_s,
                             u"ربط المشترك"_s};
    const QStringList subtitles{
        u"وصّل الكمبيوتر بشبكة المشترك المؤقتة"_s, u"الشبكة التي سيتصل بها المشترك دائمًا (2.4 جيجا فقط)"_s,
        u"تأكد أن المشترك ما زال متصلًا بشبكته"_s, u"إرسال الإعدادات وربط المشترك بحسابك"_s};
    // Cards count from 1 and the lists from 0, so card 3 is compared with titles[2]. The locked
    // line is read in the open card 1 as well: this checks its wording, not whether it is shown.
    for (int number = 1; number <= 4; ++number) {
        auto *card = scene.item(u"stepCard%1"_s.arg(number));
        QCOMPARE(RootScene::textOf(scene.find(u"cardTitle"_s, card)), titles[number - 1]);
        QCOMPARE(RootScene::textOf(scene.find(u"cardSubtitle"_s, card)), subtitles[number - 1]);
        QCOMPARE(RootScene::textOf(scene.find(u"lockedLine"_s, card)), u"أكمل الخطوة السابقة أولًا"_s);
    }
    // The stepper has its own wording, and even the word for the router is spelt differently from
    // the title of card 2, so this list cannot be replaced by the card titles.
    const QStringList stepLabels{u"الاتصال بالمشترك"_s, u"بيانات الراوتر"_s, u"البحث"_s, u"ربط الحساب"_s};
    for (int step = 1; step <= 4; ++step)
        QCOMPARE(RootScene::textOf(scene.find(u"stepLabel"_s, scene.item(u"stepperStep%1"_s.arg(step)))),
                 stepLabels[step - 1]);

    QCOMPARE(hintsIn(scene, u"stepCard1"_s), QStringList{stepHint});
    auto *pairing = scene.item(u"pairingNote"_s);
    // The password prefix comes from BuildSettings, so the expected note follows the value the
    // program is built with.
    QCOMPARE(
        RootScene::textOf(scene.find(u"noteText"_s, pairing)),
        u"وصّل المشترك بالكهرباء حتى يدخل وضع الإقران، ثم اتصل من هذا الكمبيوتر بشبكته التي تبدأ باسم "_s +
            lri(u"MERAK_TAP_*"_s) + u" — كلمة مرورها "_s +
            lri(QString::fromUtf8(BuildSettings::stripPasswordPrefix)) + u" متبوعة بآخر 7 أحرف من رقم "_s +
            lri(u"MAC"_s) + u" المطبوع على المشترك."_s);
    QCOMPARE(roleOf(pairing->property("tone").value<QColor>(), 0), u"primary"_s);
    auto *stay = scene.item(u"stayOnStripNote"_s);
    QCOMPARE(RootScene::textOf(scene.find(u"noteText"_s, stay)),
             u"أبقِ الكمبيوتر على شبكة المشترك طوال العملية — سينتقل البرنامج للراوتر مؤقتًا للتحقق ثم يعود "
             u"تلقائيًا، فلا تغيّر الشبكة يدويًا."_s);
    QCOMPARE(roleOf(stay->property("tone").value<QColor>(), 0), u"alert"_s);
    QCOMPARE(scene.labelOf(u"confirmStripButton"_s), u"تأكيد الاتصال بشبكة المشترك"_s);
    QCOMPARE(scene.labelOf(u"wifiSettingsButton"_s), u"إعدادات الواي فاي"_s);
    // The confirm button takes the width the settings button leaves, at the start (right).
    const QRectF confirm = ProvisionScene::sceneRect(scene.item(u"confirmStripButton"_s));
    const QRectF settings = ProvisionScene::sceneRect(scene.item(u"wifiSettingsButton"_s));
    QVERIFY(confirm.left() > settings.right());
    QVERIFY(confirm.width() > settings.width());

    // The controls of locked cards do not exist, so the texts of cards 2 to 4 can only be read
    // once the run has reached the last step.
    QVERIFY(scene.reachLinkStep());
    QCOMPARE(
        hintsIn(scene, u"stepCard2"_s),
        QStringList{
            u"الشبكة المطلوبة: شبكة المشترك — أثناء التحقق سينتقل الكمبيوتر تلقائيًا لشبكة الراوتر ثم يعود"_s});
    QCOMPARE(RootScene::textOf(scene.find(u"floatingLabel"_s, scene.item(u"routerSsidField"_s))),
             u"اسم شبكة الراوتر ("_s + lri(u"SSID"_s) + u')');
    QCOMPARE(RootScene::textOf(scene.find(u"floatingLabel"_s, scene.item(u"routerPasswordField"_s))),
             u"كلمة مرور الراوتر"_s);
    QCOMPARE(RootScene::textOf(scene.item(u"routerProofText"_s)), u"تم التحقق — بيانات الروتر صحيحة"_s);
    QCOMPARE(roleOf(scene.item(u"routerProofIcon"_s)->property("color").value<QColor>(), 0), u"success"_s);
    QCOMPARE(hintsIn(scene, u"stepCard3"_s), QStringList{stepHint});
    QCOMPARE(scene.labelOf(u"searchButton"_s), u"بحث عن المشترك"_s);
    QCOMPARE(hintsIn(scene, u"stepCard4"_s),
             QStringList{
                 u"الشبكة المطلوبة: شبكة المشترك حتى انتهاء الإرسال — بعدها يمكنك العودة لشبكتك العادية"_s});
    QCOMPARE(scene.labelOf(u"linkButton"_s), u"ربط المشترك"_s);
    // The card 2 field for the verify button comes back with its own label.
    scene.typeInto(u"routerSsidField"_s, u"5"_s);
    QCOMPARE(scene.labelOf(u"verifyRouterButton"_s), u"تأكيد الاتصال بالروتر"_s);
}

void ProvisionWizardUiTest::controlsWhileSending_data() {
    // The two rows put cards 2 and 3 in different states when sending starts. Verified, the search
    // button exists and must be disabled; edited, card 3 is locked without its button while the
    // verify button is back.
    QTest::addColumn<bool>("editRouterFirst");
    QTest::newRow("router verified") << false;
    QTest::newRow("router edited after the search") << true;
}

void ProvisionWizardUiTest::controlsWhileSending() {
    QFETCH(bool, editRouterFirst);

    ProvisionScene scene;
    // The delay keeps the sending under way while the checks below run, the press of the eye
    // button included. With a much shorter one, sending() could turn false before they are done.
    scene.stripAcknowledges(700ms);
    QVERIFY(scene.open());
    QVERIFY(scene.reachLinkStep());
    // The edit has to come before the link button is pressed, since the router fields are disabled
    // as soon as sending starts.
    if (editRouterFirst)
        scene.typeInto(u"routerSsidField"_s, u"2"_s);

    scene.press(u"linkButton"_s);
    QVERIFY(scene.state->sending());
    QVERIFY(scene.spinning(u"linkButton"_s));
    QVERIFY(!scene.item(u"linkButton"_s)->isEnabled());
    QVERIFY(!scene.input(u"routerSsidField"_s)->isEnabled());
    QVERIFY(!scene.input(u"routerPasswordField"_s)->isEnabled());
    if (editRouterFirst) {
        QVERIFY(scene.item(u"verifyRouterButton"_s)->isVisible());
        QVERIFY(!scene.item(u"verifyRouterButton"_s)->isEnabled());
        // Disabled but not spinning: the spinner belongs to the button whose work is running, here
        // the link button, while the others are merely blocked.
        QVERIFY(!scene.spinning(u"verifyRouterButton"_s));
        QTRY_VERIFY(!scene.item(u"searchButton"_s));
    } else {
        QVERIFY(!scene.item(u"searchButton"_s)->isEnabled());
        QVERIFY(!scene.spinning(u"searchButton"_s));
        QVERIFY(scene.item(u"stripEntry0"_s)->isEnabled());
    }
    // These stay usable.
    QVERIFY(scene.item(u"confirmStripButton"_s)->isEnabled());
    QVERIFY(scene.item(u"wifiSettingsButton"_s)->isEnabled());
    QVERIFY(scene.item(u"routerEyeButton"_s)->isEnabled());
    // Being enabled is not enough, so the button is really pressed: the pass phrase must become
    // readable and the sending must go on undisturbed.
    scene.press(u"routerEyeButton"_s);
    QVERIFY(!scene.state->obscurePass());
    QVERIFY(scene.state->sending());

    QTRY_COMPARE_WITH_TIMEOUT(scene.state->phaseText(), u"linking"_s, worldWait);
    // Not waited for: by the time the phase reads "linking", the sending state must already be
    // over.
    QVERIFY(!scene.state->sending());
}

void ProvisionWizardUiTest::wifiSettingsButtonOpensTheSettingsPage() {
    ProvisionScene scene;
    QVERIFY(scene.open());
    scene.press(u"wifiSettingsButton"_s);
    // The whole list is compared, so a second page opened by the same click would fail too.
    // Opening the settings alone must not advance the wizard.
    QTRY_COMPARE_WITH_TIMEOUT(scene.openedPages(), QStringList{u"ms-settings:network-wifi"_s}, worldWait);
    QCOMPARE(scene.state->step(), 1);
}

void ProvisionWizardUiTest::openedAndWorkingCardsComeIntoView() {
    ProvisionScene scene;
    QVERIFY(scene.open());
    // The scrolling checks rest on this size. In a much taller window the cards would fit without
    // scrolling, and the checks would prove nothing.
    QCOMPARE(scene.window->size(), QSize(1280, 720));
    auto *model = scene.find<ProvisionPageModel>(u"provisionPageModel"_s);
    QStringList verifyActivities;
    // The activity lines can change faster than a polling check would notice, so each change of
    // the model is recorded as it happens. Index 1 is card 2.
    QObject::connect(model->steps(), &QAbstractItemModel::dataChanged, model, [&] {
        const QString activity = model->steps()->looks()[1].activity;
        // Repeats in a row are dropped: A, A, B is kept as A, B, while A, B, A stays whole. On an
        // empty list the index is -1, for which value() gives an empty string, so the first
        // activity is added.
        if (!activity.isEmpty() && verifyActivities.value(verifyActivities.size() - 1) != activity)
            verifyActivities << activity;
    });

    // Card 2 opens below card 1, beyond the window's edge: the page scrolls to it.
    QVERIFY(scene.confirmStrip());
    QTRY_VERIFY(inView(scene, scene.item(u"stepCard2"_s)));

    // A wrong pass phrase: the PC waits for a join that never comes, checking
    // again and again. Card 2 says what it does, and its line is in view.
    scene.typeInto(u"routerSsidField"_s, ProvisionScene::routerSsid);
    scene.typeInto(u"routerPasswordField"_s, u"WrongPass99"_s);
    // Scrolling back to the top first means that the page has to move by itself to bring the
    // activity line into view.
    scene.item(u"provisionBody"_s)->setProperty("contentY", 0);
    scene.press(u"verifyRouterButton"_s);
    auto *activity = scene.find(u"cardActivity"_s, scene.item(u"stepCard2"_s));
    QTRY_VERIFY_WITH_TIMEOUT(inView(scene, activity), worldWait);
    auto *dialog = scene.find<QObject>(u"choiceDialog"_s);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->property("opened").toBool(), worldWait);
    // Checked again without waiting: the opened dialog must not have scrolled the line away.
    QVERIFY(inView(scene, activity));
    const QString joinLine =
        u"جارِ تجربة الاتصال بشبكة \""_s + BidiChecks::fsi(ProvisionScene::routerSsid) + u"\"..."_s;
    QVERIFY2(verifyActivities.contains(joinLine + u"\nبانتظار الانضمام للشبكة — فحص 1 من 20"_s),
             qPrintable(verifyActivities.join(u" | "_s)));
    // Finding both the first and the twentieth check shows that the count ran to its end before
    // the dialog came up.
    QVERIFY(verifyActivities.contains(joinLine + u"\nبانتظار الانضمام للشبكة — فحص 20 من 20"_s));
    QCOMPARE(verifyActivities.value(0), u"البحث عن شبكة الراوتر بين الشبكات القريبة..."_s);
    scene.click(scene.item(u"cancelButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!scene.state->verifying(), worldWait);
    QVERIFY(!activity->isVisible());

    // Verified: card 3 opens and comes into view; found: card 4.
    scene.state->setRouterPassword(ProvisionScene::routerKey);
    scene.item(u"provisionBody"_s)->setProperty("contentY", 0);
    scene.press(u"verifyRouterButton"_s);
    QTRY_VERIFY_WITH_TIMEOUT(scene.state->routerOk() && !scene.state->verifying(), worldWait);
    QTRY_VERIFY(inView(scene, scene.item(u"stepCard3"_s)));
    QVERIFY(scene.findStrip());
    QTRY_VERIFY(inView(scene, scene.item(u"stepCard4"_s)));
}

// The bar that confirms a step floats over the bottom of the page; the card
// that opens and the controls to use next stay above it.
void ProvisionWizardUiTest::messageBarLeavesTheNextControlsClear_data() {
    QTest::addColumn<QSize>("windowSize"); // empty: the smallest window
    QTest::newRow("usual window") << QSize(1280, 720);
    QTest::newRow("smallest window") << QSize();
}

void ProvisionWizardUiTest::messageBarLeavesTheNextControlsClear() {
    QFETCH(QSize, windowSize);
    ProvisionScene scene;
    QVERIFY(scene.open());
    // A default QSize is -1 by -1 and so counts as empty. The smallest size is asked of the window
    // itself, so that row follows any change to its minimum.
    scene.window->resize(windowSize.isEmpty() ? scene.window->minimumSize() : windowSize);
    auto *bar = scene.find<QObject>(u"messageBar"_s);
    const auto barRect = [&] {
        // The bar is looked up as a plain QObject, so its place is taken from its background item.
        // It is read afresh on each call, as the bar may still be moving.
        auto *background = bar->property("background").value<QQuickItem *>();
        return ProvisionScene::sceneRect(background);
    };
    const auto clearOfTheBar = [&](const QStringList &names) {
        for (const QString &name : names) {
            const QQuickItem *control = scene.item(name);
            // Both conditions are needed. With a page ending at 720 and a bar from 640 to 700, a
            // button from 610 to 650 overlaps the bar, while one at 730 misses it but is out of
            // view. A missing control fails inView first, so its rectangle is never asked for.
            if (!inView(scene, control) || ProvisionScene::sceneRect(control).intersects(barRect()))
                return false;
        }
        return true;
    };

    QVERIFY(scene.confirmStrip());
    // Until the bar is open its rectangle says nothing, so its opening is waited for before the
    // positions are compared.
    QTRY_VERIFY(bar->property("opened").toBool());
    QTRY_VERIFY2(clearOfTheBar({u"routerSsidField"_s, u"routerPasswordField"_s, u"verifyRouterButton"_s}),
                 qPrintable(u"bar from %1"_s.arg(barRect().top())));

    // A message raised while card 2 waits, its verify button just above the
    // window's bottom edge: the saved support report's confirmation, say.
    scene.messages->dismiss();
    QTRY_VERIFY(!scene.messages->showing());
    auto *body = scene.item(u"provisionBody"_s);
    auto *verify = scene.item(u"verifyRouterButton"_s);
    // Measured within the scrolled content, so the value does not depend on how far the page is
    // scrolled at this moment.
    const qreal buttonBottom =
        verify->mapToItem(body->property("contentItem").value<QQuickItem *>(), QPointF(0, verify->height()))
            .y();
    // Leaves 8 pixels below the button. With its bottom at 900 and a body 620 high, contentY
    // becomes 288 and the page shows 288 to 908.
    body->setProperty("contentY", buttonBottom + 8 - body->height());
    // Confirms the starting position: the button is fully visible before the message, so a later
    // failure comes from the bar or from the scrolling.
    QVERIFY(inView(scene, verify));
    scene.messages->show(u"تم حفظ تقرير الدعم — أرسله لنا مع وصف المشكلة"_s, false);
    QTRY_VERIFY(bar->property("opened").toBool());
    QTRY_VERIFY2(clearOfTheBar({u"routerPasswordField"_s, u"verifyRouterButton"_s}),
                 qPrintable(u"bar from %1"_s.arg(barRect().top())));
    scene.messages->dismiss();
    QTRY_VERIFY(!scene.messages->showing());

    QVERIFY(scene.verifyRouter());
    QTRY_VERIFY(bar->property("opened").toBool());
    QTRY_VERIFY(clearOfTheBar({u"searchButton"_s}));
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(ProvisionWizardUiTest)
#include "tst_provision_wizard_ui.moc"
