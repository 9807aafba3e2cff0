// Step 2: the router's SSID and password are proved by joining it for a moment.
#include "bidi_checks.h"
#include "task_result.h"
#include "wizard_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using BidiChecks::fsi;
using BidiChecks::lri;

// Lets the proof stand as a column of the table and be fetched by type.
Q_DECLARE_METATYPE(RouterProof)

namespace {

// Expected messages have the form "kind: text", so a comparison covers whether it was a success or
// an error as well as the wording.
const QString verified = u"success: تم التحقق — بيانات الروتر صحيحة"_s;
const QString shortPassPhrase =
    u"error: كلمة مرور "_s + lri(u"WPA2"_s) + u" لا تقل عن 8 أحرف — راجع البيانات"_s;

} // namespace

// Each test builds its own WizardFixture, brings the page to step 2 with the strip confirmed,
// fills in the two router fields and runs _verifyRouter(). It then looks at the messages, the
// commands recorded by the fake Wi-Fi, the network the PC ended up on, and the recorded key with
// its proof. Dialog answers must be queued before the run, because the questions come up while it
// is under way.
class RouterVerificationStepTest : public QObject {
    Q_OBJECT

private slots:
    void inputIsCheckedBeforeAnythingRuns_data();
    void inputIsCheckedBeforeAnythingRuns();
    void verifiedRouterReturnsToTheStrip_data();
    void verifiedRouterReturnsToTheStrip();
    void fiveGhzOnlyIsRefused();
    void unseenNetworkAsksFirst_data();
    void unseenNetworkAsksFirst();
    void failedJoinAsksWhetherToKeepThePair_data();
    void failedJoinAsksWhetherToKeepThePair();
    void failedRejoinOpensTheWifiSettings();
    void routerOkFollowsTheFields();
    void alreadyVerifiedPairRunsNothing();
};

void RouterVerificationStepTest::inputIsCheckedBeforeAnythingRuns_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // A name of spaces is treated as empty, so the SSID is trimmed before the check.
    QTest::newRow("spaces only") << u"   "_s << WizardFixture::routerKey << u"error: أدخل اسم شبكة الراوتر"_s;
    QTest::newRow("1 character") << WizardFixture::routerSsid << u"a"_s << shortPassPhrase;
    // Seven UTF-16 units, although the last character needs two of them.
    QTest::newRow("7 units") << WizardFixture::routerSsid << u"abcde😀"_s << shortPassPhrase;
}

// A refusal must leave no trace: one message, no further Wi-Fi command, no change of the verifying
// state and no recorded key.
void RouterVerificationStepTest::inputIsCheckedBeforeAnythingRuns() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, message);
    WizardFixture world;
    auto state = world.confirmedState();
    // Confirming the strip may already have run commands, so the count is compared with this one
    // and not with zero.
    const qsizetype runsBefore = world.wifi.invocations().size();
    // Set up before the run, so that even a short switch on and off again would be counted.
    QSignalSpy verifying(state.get(), &ProvisionPageState::verifyingChanged);

    state->setRouterSsid(ssid);
    state->setRouterPassword(password);
    runTask(state->_verifyRouter());

    QCOMPARE(world.messagesAfterConfirm(), QStringList{message});
    QCOMPARE(world.wifi.invocations().size(), runsBefore);
    QCOMPARE(verifying.size(), 0);
    QVERIFY(!state->verifiedKey());
}

void RouterVerificationStepTest::verifiedRouterReturnsToTheStrip_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<RouterProof>("proof");

    // The space after the SSID must not reach the join or the recorded key; the assertions use the
    // trimmed name.
    QTest::newRow("with Internet, trailing space")
        << WizardFixture::routerSsid + u' ' << WizardFixture::routerKey << verified << u"WPA2PSK"_s
        << RouterProof::verified;
    // Without a password the added profile has to say "open" instead of WPA2PSK.
    QTest::newRow("open network, empty password")
        << u"Guest-Open"_s << QString() << verified << u"open"_s << RouterProof::verified;
    // Exactly 8 characters, the shortest password that is not refused.
    QTest::newRow("8 characters") << u"Flat-8"_s << u"Eight8ch"_s << verified << u"WPA2PSK"_s
                                  << RouterProof::verified;
    // Joined, but the strip could not reach the cloud there: a warning, not a success.
    QTest::newRow("without Internet")
        << WizardFixture::offlineSsid << u"CafePass2024"_s
        << u"error: تم الاتصال بالراوتر لكن الشبكة بلا إنترنت — المشترك يحتاج إنترنت "
           u"للسحابة"_s
        << u"WPA2PSK"_s << RouterProof::joinedWithoutInternet;
}

void RouterVerificationStepTest::verifiedRouterReturnsToTheStrip() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, profile);
    QFETCH(RouterProof, proof);
    WizardFixture world;
    // The Guest-Open and Flat-8 rows need these networks to exist before the run, or they would
    // not be seen and a question would come first.
    world.wifi.addNetwork(u"Guest-Open"_s, QString(), {3});
    world.wifi.addNetwork(u"Flat-8"_s, u"Eight8ch"_s, {4});
    auto state = world.confirmedState();
    // The open network is confirmed before its test join; no other row asks anything.
    world.answerDialogs(*state, {true});

    state->setRouterSsid(ssid);
    state->setRouterPassword(password);
    runTask(state->_verifyRouter());

    QCOMPARE(world.messagesAfterConfirm(), QStringList{message});
    // The key combines the trimmed SSID with the password exactly as typed, since a space may
    // belong to a password.
    QCOMPARE(state->verifiedKey(), ProvisionPageState::recordedRouterKey(ssid.trimmed(), password));
    QVERIFY(state->routerOk());
    // routerOk() is true for every row, even without Internet; the proof is what tells the two
    // outcomes apart.
    QCOMPARE(state->routerProof(), proof);
    QVERIFY(!state->verifying());
    // Back on the strip network, with the router's profile gone again.
    QCOMPARE(world.wifi.joined(), WizardFixture::stripSsid);
    QVERIFY(!world.wifi.profileNames().contains(ssid.trimmed()));
    QVERIFY(state->logText().contains(u"جارِ تجربة الاتصال بشبكة \""_s + fsi(ssid.trimmed()) + u"\"..."_s));
    QVERIFY(state->logText().contains(u"إعادة الاتصال بشبكة المشترك..."_s));
    // Every string contains the empty string, so without this condition the open network row would
    // fail. For the others it makes sure the password does not end up in the log.
    if (!password.isEmpty())
        QVERIFY(!state->logText().contains(password));
    // The router's profile has been removed by now, so its content is read from the record made
    // when it was added.
    const QJsonArray documents = world.wifi.addedDocuments();
    // The file name picks out the router's profile, so one added for another network cannot
    // satisfy the check on authentication.
    QVERIFY(std::any_of(documents.begin(), documents.end(), [&](const QJsonValue &added) {
        const QString document = added[u"document"_s].toString();
        return added[u"file"_s].toString().contains(u"ravlo_router_"_s) &&
               document.contains(u"<authentication>"_s + profile + u"</authentication>"_s);
    }));
}

// The network is in range but on the wrong band. The refusal comes before the test join: no
// profile is added and the PC stays on the strip network.
void RouterVerificationStepTest::fiveGhzOnlyIsRefused() {
    WizardFixture world;
    auto state = world.confirmedState();
    state->setRouterSsid(WizardFixture::fiveGhzSsid);
    state->setRouterPassword(u"OfficePass2024"_s);

    runTask(state->_verifyRouter());

    QCOMPARE(world.messagesAfterConfirm(),
             QStringList{u"error: الشبكة \""_s + fsi(u"Office-5G"_s) +
                         u"\" تعمل على 5 جيجا فقط — المشترك يدعم 2.4 جيجا فقط. فعّل باند 2.4 في "
                         u"الراوتر أو اختر شبكة أخرى."_s});
    QCOMPARE(world.invocationsStartingWith({u"wlan"_s, u"add"_s}), 0);
    QVERIFY(!state->verifiedKey());
    QCOMPARE(world.wifi.joined(), WizardFixture::stripSsid);
}

// An empty optional stands for a dialog closed without a choice. It must act like a cancel, and it
// does not compare equal to true.
void RouterVerificationStepTest::unseenNetworkAsksFirst_data() {
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::newRow("continue") << std::optional<bool>(true);
    QTest::newRow("cancel") << std::optional<bool>(false);
    QTest::newRow("dismissed") << std::optional<bool>();
}

void RouterVerificationStepTest::unseenNetworkAsksFirst() {
    QFETCH(std::optional<bool>, answer);
    WizardFixture world;
    auto state = world.confirmedState();
    state->setRouterSsid(u"home-2.4g"_s); // names are case-sensitive: not seen
    state->setRouterPassword(WizardFixture::routerKey);
    // Going on, the join fails too and its own question is cancelled.
    world.answerDialogs(*state, {answer, false});
    // Both questions use the same dialog object, so the second overwrites the first. The texts are
    // collected at each change to keep the first one for the checks below.
    QStringList titles;
    QStringList texts;
    QObject::connect(state->warnDialog(), &ChoiceRequest::questionChanged, state.get(), [&] {
        titles << state->warnDialog()->title();
        texts << state->warnDialog()->message();
    });

    runTask(state->_verifyRouter());

    QCOMPARE(titles.value(0), u"الشبكة غير مرصودة"_s);
    // Going on leads to a second question when the join fails, so two titles; a cancel or a
    // dismissal ends the run after one.
    QCOMPARE(titles.size(), answer == true ? 2 : 1);
    QCOMPARE(texts.value(0), u"لم يتم رصد شبكة باسم \""_s + fsi(u"home-2.4g"_s) +
                                 u"\" قريبة من هذا الكمبيوتر — "
                                 u"تأكد أن الاسم مطابق لشبكة الراوتر تمامًا "
                                 u"(حساس للأحرف)."_s);
    // In the "continue" row the dialog last held the question about the failed join, so the same
    // two button texts are expected of both questions.
    QCOMPARE(state->warnDialog()->confirmText(), u"المتابعة على أي حال"_s);
    QCOMPARE(state->warnDialog()->cancelText(), u"إلغاء"_s);
    // The name is matched with its quotes as a whole argument. Exactly one connect command means
    // that the join was tried once and not repeated.
    const bool tried = world.invocationsStartingWith({u"wlan"_s, u"connect"_s, u"name=\"home-2.4g\""_s}) == 1;
    QCOMPARE(tried, answer == true);
    if (answer != true)
        QVERIFY(!state->verifiedKey());
}

void RouterVerificationStepTest::failedJoinAsksWhetherToKeepThePair_data() {
    QTest::addColumn<std::optional<bool>>("answer");
    QTest::newRow("keep") << std::optional<bool>(true);
    QTest::newRow("cancel") << std::optional<bool>(false);
    QTest::newRow("dismissed") << std::optional<bool>();
}

// "WrongPass99" is long enough and the network is in range, so neither the input check nor the
// unseen question steps in, and the first question is the one about the failed join.
void RouterVerificationStepTest::failedJoinAsksWhetherToKeepThePair() {
    QFETCH(std::optional<bool>, answer);
    WizardFixture world;
    auto state = world.confirmedState();
    state->setRouterSsid(WizardFixture::routerSsid);
    state->setRouterPassword(u"WrongPass99"_s);
    world.answerDialogs(*state, {answer});

    runTask(state->_verifyRouter());

    QCOMPARE(state->warnDialog()->title(), u"تعذّر الاتصال بالراوتر"_s);
    QCOMPARE(state->warnDialog()->message(), u"فشل الاتصال الفعلي بشبكة \""_s + fsi(u"Home-2.4G"_s) +
                                                 u"\" — غالبًا كلمة المرور "
                                                 u"غير صحيحة أو الشبكة بعيدة. راجع البيانات "
                                                 u"وأعد المحاولة."_s);
    QVERIFY(state->logText().contains(u"انتهت مهلة الاتصال — غالبًا اسم الشبكة أو كلمة المرور غير صحيحة"_s));
    // Keeping the pair records it and returns the PC to the strip network; the two other answers
    // do neither.
    if (answer == true) {
        // Kept by the technician's choice, and shown so: not as verified.
        QVERIFY(state->routerOk());
        QCOMPARE(state->routerProof(), RouterProof::continuedUnverified);
        // The technician has already answered the question, so no success or error message
        // follows.
        QCOMPARE(world.messagesAfterConfirm(), QStringList());
        QCOMPARE(world.wifi.joined(), WizardFixture::stripSsid);
    } else {
        // Nothing recorded, and the PC is left off the strip network.
        QVERIFY(!state->verifiedKey());
        QCOMPARE(world.wifi.joined(), QString());
        QVERIFY(!state->logText().contains(u"إعادة الاتصال بشبكة المشترك..."_s));
    }
    // Holds for all three answers: the page may not stay busy after a failed join.
    QVERIFY(!state->verifying());
}

void RouterVerificationStepTest::failedRejoinOpensTheWifiSettings() {
    WizardFixture world;
    // Confirmed through the strip's port alone, so no strip network name is known.
    world.stripPortAlwaysOpen = true;
    // Not confirmedState(): this test has to confirm the strip itself, with the port held open, to
    // reach step 2 without a network name.
    auto state = world.makeState();
    // The port has to be found open before the confirmation, and that can take a few turns of the
    // event loop.
    QTRY_VERIFY(world.stripPort.isOpen());
    runTask(state->_confirmStrip());
    QCOMPARE(state->step(), 2);
    // Only the confirmation relied on this, so it is set back before the router is tried.
    world.stripPortAlwaysOpen = false;
    state->setRouterSsid(WizardFixture::routerSsid);
    state->setRouterPassword(WizardFixture::routerKey);

    runTask(state->_verifyRouter());

    // The order counts: the router is verified first, and the failure to return is a second
    // message that does not replace it. The parentheses keep the comma inside the braces from
    // splitting the macro's arguments.
    QCOMPARE(
        world.messagesAfterConfirm(),
        (QStringList{verified, u"error: تعذّر العودة لشبكة المشترك تلقائيًا — اتصل بها يدويًا ثم اضغط \"بحث "
                               u"عن المشترك\"."_s}));
    // Polled, because the settings page may be opened after the task has finished.
    QTRY_COMPARE(world.openedPages(), QStringList{u"ms-settings:network-wifi"_s});
    // The failed return says nothing about the router's data, so the proof stays.
    QVERIFY(state->routerOk());
    QVERIFY(!state->verifying());
}

void RouterVerificationStepTest::routerOkFollowsTheFields() {
    WizardFixture world;
    auto state = world.confirmedState();
    state->setRouterSsid(WizardFixture::routerSsid);
    state->setRouterPassword(WizardFixture::routerKey);
    runTask(state->_verifyRouter());
    QVERIFY(state->routerOk());
    // Created after the verification, so the change to true made by it is not counted.
    QSignalSpy changes(state.get(), &ProvisionPageState::routerOkChanged);

    // Spaces after the SSID are trimmed before the comparison, so the pair still matches and no
    // signal is sent.
    state->setRouterSsid(WizardFixture::routerSsid + u"  "_s);
    QVERIFY(state->routerOk());
    // A space in the password does count, so the proof no longer covers the fields. Typing the old
    // password again restores it without a new join.
    state->setRouterPassword(WizardFixture::routerKey + u' ');
    QVERIFY(!state->routerOk());
    state->setRouterPassword(WizardFixture::routerKey);
    QVERIFY(state->routerOk());
    // One change at the added space and one at its removal; the edit of the SSID adds none.
    QCOMPARE(changes.size(), 2);

    // Showing or hiding the password changes only how it is displayed, so the proof must survive
    // it.
    state->toggleObscurePass();
    QVERIFY(state->routerOk());
}

// A second press with the same pair must not take the PC off the strip network again: the recorded
// key matches, so no command runs and no message is added.
void RouterVerificationStepTest::alreadyVerifiedPairRunsNothing() {
    WizardFixture world;
    auto state = world.confirmedState();
    state->setRouterSsid(WizardFixture::routerSsid);
    state->setRouterPassword(WizardFixture::routerKey);
    runTask(state->_verifyRouter());
    // Both counts are taken after the first run, so they already include its join and its success
    // message.
    const qsizetype runs = world.wifi.invocations().size();
    const qsizetype messages = world.messages().size();

    runTask(state->_verifyRouter());

    QCOMPARE(world.wifi.invocations().size(), runs);
    QCOMPARE(world.messages().size(), messages);
}

// Tasks, signals and polling need an event loop, so this test runs with an application object.
QTEST_MAIN(RouterVerificationStepTest)
#include "tst_router_verification_step.moc"
