// Leaving the provisioning screen while the linking waits for the cloud, by
// its back button or by closing the window: the technician is asked first;
// keeping the screen changes nothing, leaving anyway leaves as before and the
// journal says the linking was cut short.
#include "journal/provision_journal.h"
#include "provision/provision_page_state.h"
#include "provision_scene.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Reply = ScriptedHttpServer::Reply;

class LeavingDuringLinkingUiTest : public QObject {
    Q_OBJECT

private slots:
    void asksFirst_data();
    void asksFirst();
    void leavesAtOnceOutsideTheLinking();
};

void LeavingDuringLinkingUiTest::asksFirst_data() {
    QTest::addColumn<bool>("byClosingTheWindow");
    QTest::addColumn<bool>("leaveAnyway");
    QTest::newRow("back, kept") << false << false;
    QTest::newRow("back, left anyway") << false << true;
    QTest::newRow("window closed, kept") << true << false;
    QTest::newRow("window closed, left anyway") << true << true;
}

void LeavingDuringLinkingUiTest::asksFirst() {
    QFETCH(bool, byClosingTheWindow);
    QFETCH(bool, leaveAnyway);
    ProvisionScene scene;
    scene.stripAcknowledges();
    scene.cloud.setReply(ProvisionScene::claimPath, Reply::json(404, R"({"detail":"Device not found"})"));
    // The countdown does not run out during the test.
    ProvisionDependencies::appDefaults().timings.countdownSeconds = 10'000;
    QVERIFY(scene.open());
    QVERIFY(scene.reachLinkStep());
    scene.press(u"linkButton"_s);
    QTRY_COMPARE_WITH_TIMEOUT(scene.state->phaseText(), u"linking"_s, worldWait);
    QVERIFY(scene.state->leavingAsks());

    if (byClosingTheWindow)
        scene.window->close();
    else
        scene.click(scene.find(u"backButton"_s, scene.page));

    auto *dialog = scene.find<QObject>(u"choiceDialog"_s);
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(RootScene::textOf(scene.find(u"dialogTitle"_s, dialog)), u"الربط لم يكتمل بعد"_s);
    QCOMPARE(scene.find(u"confirmButton"_s, dialog)->property("text").toString(), u"الإغلاق على أي حال"_s);
    QCOMPARE(scene.find(u"cancelButton"_s, dialog)->property("text").toString(), u"انتظار الربط"_s);
    // Nothing has gone yet: the window, the screen and its linking.
    QVERIFY(scene.window->isVisible());
    QCOMPARE(scene.depth(), 2);

    scene.click(scene.find(leaveAnyway ? u"confirmButton"_s : u"cancelButton"_s, dialog));
    QTRY_VERIFY(!dialog->property("visible").toBool());

    const ProvisionJournal journal(scene.journalPath());
    if (!leaveAnyway) {
        QTest::qWait(100);
        QVERIFY(scene.window->isVisible());
        QCOMPARE(scene.depth(), 2);
        QCOMPARE(scene.state->phaseText(), u"linking"_s);
        QCOMPARE(journal.read().entries.value(0).outcome, ProvisionOutcome::unconfirmed);
        return;
    }
    if (byClosingTheWindow)
        QTRY_VERIFY(!scene.window->isVisible());
    else
        QTRY_VERIFY(scene.depth() == 1 && scene.waitForStackIdle());
    QTRY_COMPARE(journal.read().entries.value(0).outcome, ProvisionOutcome::closed);
    QCOMPARE(journal.read().entries.size(), 1);
}

// Before the strip has the settings, and once the countdown ran out, there is nothing to cut short.
void LeavingDuringLinkingUiTest::leavesAtOnceOutsideTheLinking() {
    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());
    QVERIFY(!scene.state->leavingAsks());
    scene.window->close();
    QTRY_VERIFY(!scene.window->isVisible());
    auto *dialog = scene.find<QObject>(u"choiceDialog"_s);
    QVERIFY(dialog);
    QVERIFY(!dialog->property("opened").toBool());
}

QTEST_MAIN(LeavingDuringLinkingUiTest)
#include "tst_leaving_during_linking_ui.moc"
