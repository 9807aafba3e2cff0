// The linking phase and the done view as a technician meets them: the
// countdown ring, the timed-out form with its two ways on, and the success
// view, on the screen's real state with a scripted strip and cloud.
#include "provision/provision_page_state.h"
#include "provision_scene.h"

#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Reply = ScriptedHttpServer::Reply;

namespace {

// What the ring shows at one moment.
struct RingReading {
    double value = -1;
    QString number;
};

RingReading readRing(const ProvisionScene &scene) {
    auto *ring = scene.item(u"linkingRing"_s);
    if (!ring || !ring->isVisible())
        return {};
    return {ring->property("value").toDouble(), RootScene::textOf(scene.item(u"secondsLeftText"_s))};
}

// The page scrolled to its end in the smallest window, as it is after a long run.
void scrollToTheEnd(ProvisionScene &scene) {
    scene.window->resize(scene.window->minimumSize());
    QQuickTest::qWaitForPolish(scene.window);
    auto *body = scene.item(u"provisionBody"_s);
    QTRY_VERIFY2(body->property("contentHeight").toReal() > body->height(),
                 qPrintable(u"%1 in %2"_s.arg(body->property("contentHeight").toReal()).arg(body->height())));
    body->setProperty("contentY", body->property("contentHeight").toReal() - body->height());
}

// The wizard as it is at its start: step 1 only, fields and log empty, the page at its top.
void verifyWizardAtStart(ProvisionScene &scene) {
    QTRY_VERIFY(scene.item(u"wizardCards"_s) && scene.item(u"wizardCards"_s)->isVisible());
    QCOMPARE(scene.state->phaseText(), u"wizard"_s);
    QCOMPARE(scene.stepperBadges(), u"1 2 3 4"_s);
    QCOMPARE(scene.stepperFilled(), u"1"_s);
    QCOMPARE(scene.cardState(1), u"open"_s);
    QCOMPARE(scene.cardState(2), u"locked"_s);
    QTRY_VERIFY(!scene.item(u"logPanel"_s));
    QTRY_VERIFY(!scene.item(u"linkingView"_s) && !scene.item(u"doneView"_s));
    QVERIFY(scene.state->routerSsid().isEmpty());
    QVERIFY(scene.state->routerPassword().isEmpty());
    QTRY_COMPARE(scene.item(u"provisionBody"_s)->property("contentY").toReal(), 0.0);
}

// Opens the screen with a strip that acknowledges and short polling runs (two
// requests, each run over long before its countdown, so no late answer writes
// to the log afterwards), links and waits for the first run's timed-out form.
bool reachTimedOutForm(ProvisionScene &scene) {
    scene.stripAcknowledges();
    ProvisionDependencies::appDefaults().timings.claimAttempts = 2;
    if (!scene.open() || !scene.reachLinkStep())
        return false;
    scene.press(u"linkButton"_s);
    return QTest::qWaitFor([&] { return scene.state->linkTimedOut(); }, worldWait) &&
           QTest::qWaitFor([&] { return scene.cloud.requestsTo(ProvisionScene::claimPath) == 2; }, worldWait);
}

} // namespace

class ProvisionLinkingUiTest : public QObject {
    Q_OBJECT

private slots:
    void countdownRingRunsDownToTheTimedOutForm();
    void retryRestartsTheCountdownAndStartOverResets();
    void doneViewStaysUntilLinkAnother();
    void pageFocusesTheLinkingThenTheDoneView();
};

void ProvisionLinkingUiTest::countdownRingRunsDownToTheTimedOutForm() {
    ProvisionScene scene;
    scene.stripAcknowledges();
    QVERIFY(scene.open());
    QVERIFY(scene.reachLinkStep());

    // The ring as it is when linking starts and when one second is left.
    RingReading atStart;
    RingReading atOne;
    QObject::connect(scene.state, &ProvisionPageState::phaseChanged, scene.state, [&] {
        if (scene.state->phaseText() == u"linking")
            atStart = readRing(scene);
    });
    QObject::connect(scene.state, &ProvisionPageState::secondsLeftChanged, scene.state, [&] {
        if (scene.state->secondsLeft() == 1)
            atOne = readRing(scene);
    });

    scene.press(u"linkButton"_s);
    QTRY_COMPARE_WITH_TIMEOUT(scene.state->phaseText(), u"linking"_s, worldWait);
    QCOMPARE(atStart.value, 1.0);
    QCOMPARE(atStart.number, u"60"_s);
    auto *ring = scene.item(u"linkingRing"_s);
    QCOMPARE(ring->size(), QSizeF(96, 96));
    QCOMPARE(ring->property("strokeWidth").toReal(), 4.0);
    QCOMPARE(RootScene::textOf(scene.item(u"linkingHeading"_s)), u"جارِ ربط المشترك بحسابك تلقائيًا..."_s);
    auto *view = scene.item(u"linkingView"_s);
    QStringList texts;
    for (auto *text : view->findChildren<QQuickItem *>())
        texts << RootScene::textOf(text);
    QVERIFY(texts.contains(u"المشترك استلم الإعدادات ويتصل بشبكتك والسيرفر الآن — لا تغلق النافذة."_s));
    QVERIFY(texts.contains(
        u"الشبكة المطلوبة الآن: شبكة الراوتر (أو أي شبكة بها إنترنت) — المشترك نفسه ينتقل للراوتر "
        u"في هذه المرحلة"_s));
    // Steps 1 to 3 checked, step 4 its digit, everything reached.
    QCOMPARE(scene.stepperBadges(), u"✓ ✓ ✓ 4"_s);
    QCOMPARE(scene.stepperFilled(), u"all"_s);
    QCOMPARE(scene.connectorsFilled(), u"all"_s);
    QVERIFY(!scene.item(u"stepCard1"_s) || !scene.item(u"stepCard1"_s)->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(scene.state->linkTimedOut(), worldWait);
    QCOMPARE(atOne.value, 1.0 / 60);
    QCOMPARE(atOne.number, u"1"_s);
    QVERIFY(!scene.item(u"linkingCountdown"_s)->isVisible());
    QVERIFY(scene.item(u"linkingTimedOut"_s)->isVisible());
    auto *icon = scene.item(u"timedOutIcon"_s);
    QCOMPARE(RootScene::textOf(icon), u"\ue646"_s);
    QCOMPARE(roleOf(icon->property("color").value<QColor>(), 0), u"alert"_s);
    QCOMPARE(icon->property("size").toReal(), 52.0);
    QCOMPARE(RootScene::textOf(scene.item(u"timedOutHeading"_s)), u"المشترك لم يتصل بالسيرفر بعد"_s);
    auto *note = scene.item(u"powerCycleNote"_s);
    QCOMPARE(
        RootScene::textOf(scene.find(u"noteText"_s, note)),
        u"1) افصل فيشة المشترك من الكهرباء\n2) انتظر نحو 30 ثانية\n3) أعد توصيلها ثم اضغط إعادة المحاولة"_s);
    QCOMPARE(roleOf(note->property("tone").value<QColor>(), 0), u"alert"_s);
    // The router gave Internet during its check: no word of a router without it.
    QVERIFY(!scene.item(u"noInternetNote"_s)->isVisible());
    QCOMPARE(scene.labelOf(u"retryButton"_s), u"إعادة المحاولة"_s);
    QCOMPARE(scene.labelOf(u"startOverButton"_s), u"البدء من جديد"_s);
    QVERIFY(scene.item(u"retryButton"_s)->isEnabled());
    QVERIFY(scene.item(u"startOverButton"_s)->isEnabled());
    // The buttons span the card.
    QCOMPARE(scene.item(u"retryButton"_s)->width(), scene.item(u"powerCycleNote"_s)->width());
    QCOMPARE(scene.stepperBadges(), u"✓ ✓ ✓ 4"_s);
}

void ProvisionLinkingUiTest::retryRestartsTheCountdownAndStartOverResets() {
    ProvisionScene scene;
    QVERIFY(reachTimedOutForm(scene));

    // The ring as the countdown form comes back.
    RingReading restarted;
    bool timedOutFormGone = false;
    QObject::connect(scene.state, &ProvisionPageState::linkTimedOutChanged, scene.state, [&] {
        if (scene.state->linkTimedOut())
            return;
        restarted = readRing(scene);
        timedOutFormGone = !scene.item(u"linkingTimedOut"_s)->isVisible();
    });
    scene.press(u"retryButton"_s);
    QCOMPARE(restarted.value, 1.0);
    QCOMPARE(restarted.number, u"60"_s);
    QVERIFY(timedOutFormGone);
    QTRY_VERIFY_WITH_TIMEOUT(scene.state->linkTimedOut(), worldWait);
    QTRY_COMPARE_WITH_TIMEOUT(scene.cloud.requestsTo(ProvisionScene::claimPath), 4, worldWait);

    scrollToTheEnd(scene);
    scene.press(u"startOverButton"_s);
    verifyWizardAtStart(scene);
    QVERIFY(!scene.state->linkTimerActive());
}

void ProvisionLinkingUiTest::doneViewStaysUntilLinkAnother() {
    ProvisionScene scene;
    scene.stripAcknowledges();
    scene.cloud.setReplies(ProvisionScene::claimPath, {Reply::json(404, R"({"detail":"Device not found"})"),
                                                       Reply::json(200, R"({"online":true})")});
    QVERIFY(scene.open());
    QVERIFY(scene.reachLinkStep());
    scene.press(u"linkButton"_s);

    QTRY_COMPARE_WITH_TIMEOUT(scene.state->phaseText(), u"done"_s, worldWait);
    QVERIFY(scene.item(u"doneView"_s)->isVisible());
    QTRY_VERIFY(!scene.item(u"linkingView"_s));
    QCOMPARE(scene.stepperBadges(), u"✓ ✓ ✓ ✓"_s);
    QCOMPARE(scene.stepperFilled(), u"all"_s);
    auto *icon = scene.item(u"doneIcon"_s);
    QCOMPARE(RootScene::textOf(icon), u"\ue86c"_s);
    QCOMPARE(roleOf(icon->property("color").value<QColor>(), 0), u"success"_s);
    QCOMPARE(icon->property("size").toReal(), 56.0);
    QCOMPARE(RootScene::textOf(scene.item(u"doneHeading"_s)), u"تم ربط المشترك بنجاح!"_s);
    QStringList texts;
    for (auto *text : scene.item(u"doneView"_s)->findChildren<QQuickItem *>())
        texts << RootScene::textOf(text);
    QVERIFY(
        texts.contains(u"أصبح المشترك متصلًا بالسيرفر ويمكنك التحكم فيه من تطبيق الموبايل أو لوحة الويب."_s));
    QCOMPARE(scene.labelOf(u"linkAnotherButton"_s), u"ربط مشترك آخر"_s);
    QVERIFY(scene.item(u"linkAnotherButton"_s)->isEnabled());

    // It stays: the countdown has stopped and no later tick changes the view.
    QVERIFY(!scene.state->linkTimerActive());
    QTest::qWait(300);
    QCOMPARE(scene.state->phaseText(), u"done"_s);
    QVERIFY(scene.item(u"doneView"_s)->isVisible());

    scrollToTheEnd(scene);
    scene.press(u"linkAnotherButton"_s);
    verifyWizardAtStart(scene);
}

void ProvisionLinkingUiTest::pageFocusesTheLinkingThenTheDoneView() {
    // The part the page brings into view when the focus moves. As the view
    // changes, the page's shortened scroll range already shows the new view,
    // even in the smallest window, so the part is read rather than the scroll.
    ProvisionScene scene;
    const auto focusedPart = [&] {
        QVariant part;
        QMetaObject::invokeMethod(scene.page, "focusedPart", Q_RETURN_ARG(QVariant, part));
        return part.value<QQuickItem *>();
    };
    QVERIFY(reachTimedOutForm(scene));
    QVERIFY(scene.item(u"linkingView"_s));
    QCOMPARE(focusedPart(), scene.item(u"linkingView"_s));

    // The retry's run finds the strip: from linking straight to done.
    scene.cloud.setReply(ProvisionScene::claimPath, Reply::json(200, R"({"online":true})"));
    scene.press(u"retryButton"_s);
    QTRY_COMPARE_WITH_TIMEOUT(scene.state->phaseText(), u"done"_s, worldWait);
    QTRY_VERIFY(scene.item(u"doneView"_s));
    QCOMPARE(focusedPart(), scene.item(u"doneView"_s));
}

QTEST_MAIN(ProvisionLinkingUiTest)
#include "tst_provision_linking_ui.moc"
