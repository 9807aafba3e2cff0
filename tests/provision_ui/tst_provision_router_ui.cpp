// Step 2 of the wizard as a technician meets it: the router fields, the eye
// button, Enter in the fields, the warning dialog of the verification and
// back during one, on the screen's real state in a simulated Wi-Fi world.
#include "bidi_checks.h"
#include "provision/provision_page_state.h"
#include "provision_scene.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class ProvisionRouterUiTest : public QObject {
    Q_OBJECT

private slots:
    void routerFieldsTypeLeftToRightInTheRightToLeftLayout();
    void enterInRouterFieldsStartsNothing_data();
    void enterInRouterFieldsStartsNothing();
    void eyeTogglesOnlyTheHiding();
    void warningDialogAnswers_data();
    void warningDialogAnswers();
    void backDuringAVerificationLeavesAtOnce();
};

void ProvisionRouterUiTest::routerFieldsTypeLeftToRightInTheRightToLeftLayout() {
    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());

    // The trailing space is part of the check: the state must hold the text exactly as typed, not
    // trimmed.
    scene.typeInto(u"routerSsidField"_s, u"My Net "_s);
    QCOMPARE(scene.state->routerSsid(), u"My Net "_s);
    scene.typeInto(u"routerPasswordField"_s, u"pass word"_s);
    QCOMPARE(scene.state->routerPassword(), u"pass word"_s);

    // Now the text travels the other way. A value set in the state must still reach a field that
    // has been typed into, or "My Net " would stay on the screen.
    scene.state->setRouterSsid(u"Other"_s);
    QCOMPARE(scene.input(u"routerSsidField"_s)->property("text").toString(), u"Other"_s);

    // Only the typed text runs left to right, from the left; the label and the
    // icon sit at the right like the rest of the screen, the eye at the left.
    for (const QString &name : {u"routerSsidField"_s, u"routerPasswordField"_s}) {
        auto *field = scene.item(name);
        // The effective alignment is the one left after layout mirroring, so this reads what is
        // drawn and not what was asked for.
        QCOMPARE(scene.input(name)->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft));
        const QRectF box = ProvisionScene::sceneRect(field);
        const QRectF icon = ProvisionScene::sceneRect(scene.find(u"leadingIcon"_s, field));
        // A third of the width past the centre means the outer sixth: in a box from 0 to 300 the
        // icon's centre must lie beyond 250.
        QVERIFY2(icon.center().x() > box.center().x() + box.width() / 3, qPrintable(name));
        auto *label = scene.find(u"floatingLabel"_s, field);
        QCOMPARE(label->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        const QRectF labelBox = ProvisionScene::sceneRect(label);
        // The label must end in the same outer sixth but stop short of the icon, so the two cannot
        // overlap.
        QVERIFY2(labelBox.right() > box.center().x() + box.width() / 3 && labelBox.right() < icon.left(),
                 qPrintable(name));
        // The input's rectangle includes its padding, so the left padding is added to get the
        // point where the text starts.
        const QRectF typed = ProvisionScene::sceneRect(scene.input(name));
        QVERIFY2(typed.left() + scene.input(name)->property("leftPadding").toReal() < box.left() + 60,
                 qPrintable(name));
    }
    const QRectF password = ProvisionScene::sceneRect(scene.item(u"routerPasswordField"_s));
    const QRectF eye = ProvisionScene::sceneRect(scene.item(u"routerEyeButton"_s));
    QVERIFY(eye.center().x() < password.center().x() - password.width() / 3);
    // The rest of the screen stays right to left: card 1's badge is at the right.
    const QRectF card = ProvisionScene::sceneRect(scene.item(u"stepCard1"_s));
    const QRectF badge = ProvisionScene::sceneRect(scene.find(u"cardBadge"_s, scene.item(u"stepCard1"_s)));
    QVERIFY(badge.center().x() > card.center().x() + card.width() / 3);

    // A reset empties both fields.
    scene.state->reset();
    // Router fields exist only while card 2 is unlocked, so the strip is confirmed again before
    // their text is read.
    QVERIFY(scene.confirmStrip());
    QCOMPARE(scene.input(u"routerSsidField"_s)->property("text").toString(), QString());
    QCOMPARE(scene.input(u"routerPasswordField"_s)->property("text").toString(), QString());
}

void ProvisionRouterUiTest::enterInRouterFieldsStartsNothing_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<int>("key");
    // Qt reports Return and the keypad's Enter as two different keys, and a handler for one does
    // not cover the other. Hence two rows for each field.
    QTest::newRow("SSID, Return") << u"routerSsidField"_s << int(Qt::Key_Return);
    QTest::newRow("SSID, keypad Enter") << u"routerSsidField"_s << int(Qt::Key_Enter);
    QTest::newRow("password, Return") << u"routerPasswordField"_s << int(Qt::Key_Return);
    QTest::newRow("password, keypad Enter") << u"routerPasswordField"_s << int(Qt::Key_Enter);
}

void ProvisionRouterUiTest::enterInRouterFieldsStartsNothing() {
    QFETCH(QString, fieldName);
    QFETCH(int, key);

    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());
    // Both fields hold the pair that can be verified, so an accidental start would not be held
    // back by missing input.
    scene.typeInto(u"routerSsidField"_s, ProvisionScene::routerSsid);
    scene.typeInto(u"routerPasswordField"_s, ProvisionScene::routerKey);
    QSignalSpy messages(scene.state, &ProvisionPageState::messageRequested);
    // Opening the scene may already have run this command, so only the difference from this count
    // matters.
    const int bandChecksBefore = scene.invocationsStartingWith({u"wlan"_s, u"show"_s, u"networks"_s});

    scene.press(scene.input(fieldName));
    // Without the focus the key would go elsewhere and every check below would pass without
    // testing anything.
    QVERIFY(scene.input(fieldName)->hasActiveFocus());
    QTest::keyClick(scene.window, Qt::Key(key));

    // A verification would be busy at once; nothing else may start either.
    QVERIFY(!scene.state->verifying());
    // A start queued for the next turn of the event loop would not show yet, so pending events run
    // before the commands are counted.
    QCoreApplication::processEvents();
    QCOMPARE(scene.invocationsStartingWith({u"wlan"_s, u"show"_s, u"networks"_s}), bandChecksBefore);
    QVERIFY(messages.isEmpty());
    QVERIFY(!scene.state->routerOk());
    QCOMPARE(scene.state->routerSsid(), ProvisionScene::routerSsid);
}

void ProvisionRouterUiTest::eyeTogglesOnlyTheHiding() {
    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());
    // The pair is verified first because an edit would take routerOk away again; that makes the
    // flag a witness that the eye changes no text.
    QVERIFY(scene.verifyRouter());
    auto *password = scene.input(u"routerPasswordField"_s);
    auto *eye = scene.item(u"routerEyeButton"_s);
    // These are values of TextInput's echoMode: Normal is 0 and Password is 2.
    const int normal = 0;
    const int hidden = 2;
    QCOMPARE(password->property("echoMode").toInt(), hidden);
    // The glyph is compared with its own earlier value, so the test does not depend on a
    // particular character of the icon font.
    const QString crossedEye = eye->property("glyph").toString();

    scene.press(eye);
    QVERIFY(!scene.state->obscurePass());
    QCOMPARE(password->property("echoMode").toInt(), normal);
    QVERIFY(eye->property("glyph").toString() != crossedEye);
    QVERIFY(scene.state->routerOk());
    QCOMPARE(scene.state->routerPassword(), ProvisionScene::routerKey);
    QCOMPARE(password->property("text").toString(), ProvisionScene::routerKey);
    QCOMPARE(scene.cardState(2), u"done, open"_s);

    scene.press(eye);
    QVERIFY(scene.state->obscurePass());
    QCOMPARE(password->property("echoMode").toInt(), hidden);
    QCOMPARE(eye->property("glyph").toString(), crossedEye);
    QVERIFY(scene.state->routerOk());
}

void ProvisionRouterUiTest::warningDialogAnswers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("goesOn");
    // Only the confirming row lets the wizard go on. The other three are different ways to say no
    // and must all end alike.
    QTest::newRow("المتابعة على أي حال") << u"confirm"_s << true;
    QTest::newRow("إلغاء") << u"cancel"_s << false;
    QTest::newRow("click outside") << u"outside"_s << false;
    QTest::newRow("escape") << u"escape"_s << false;
}

void ProvisionRouterUiTest::warningDialogAnswers() {
    QFETCH(QString, how);
    QFETCH(bool, goesOn);

    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());
    // A network nowhere in range: the screen asks before testing it.
    QObject *dialog = scene.verifyAbsentRouter();
    // Everything below reads the dialog, so the test stops here if none came.
    QVERIFY(dialog);
    QCOMPARE(dialog->property("title").toString(), u"الشبكة غير مرصودة"_s);
    QCOMPARE(RootScene::textOf(scene.item(u"dialogMessage"_s)),
             u"لم يتم رصد شبكة باسم \""_s + BidiChecks::fsi(ProvisionScene::absentRouterSsid) +
                 u"\" قريبة من هذا الكمبيوتر — تأكد أن الاسم مطابق لشبكة الراوتر "
                 u"تمامًا (حساس للأحرف)."_s);
    auto *cancel = scene.item(u"cancelButton"_s);
    auto *confirm = scene.item(u"confirmButton"_s);
    QCOMPARE(RootScene::textOf(cancel), u"إلغاء"_s);
    QCOMPARE(scene.find(u"buttonLabel"_s, confirm)->property("text").toString(), u"المتابعة على أي حال"_s);
    // The dialog is drawn around its content, inside the window.
    auto *frame = qobject_cast<QQuickItem *>(dialog->property("background").value<QObject *>());
    const QRectF box = ProvisionScene::sceneRect(frame);
    // A minimum height, the button inside the frame and the frame inside the window together rule
    // out a collapsed dialog and one that runs off the screen.
    QVERIFY(box.height() > 100);
    QVERIFY(box.contains(ProvisionScene::sceneRect(confirm)));
    QVERIFY(QRectF(0, 0, scene.window->width(), scene.window->height()).contains(box));
    // Joins are counted with the question still open, so the comparison at the end covers only
    // what the answer led to.
    const int joinsBefore = scene.invocationsStartingWith({u"wlan"_s, u"connect"_s});

    if (how == u"confirm") {
        scene.click(confirm);
        // The test join fails; the second question is answered the same way.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->property("title").toString(), u"تعذّر الاتصال بالراوتر"_s,
                                  worldWait);
        // Both questions use the same dialog object. The title changes first, and "opened" turns
        // true only when the opening has finished, so the click waits for both.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->property("opened").toBool(), worldWait);
        scene.click(scene.item(u"confirmButton"_s));
    } else if (how == u"cancel") {
        scene.click(cancel);
    } else if (how == u"outside") {
        // The point lies 8 pixels in from the left and bottom edges; in a window 720 high that is
        // (8, 712).
        scene.clickAt(QPoint(8, scene.window->height() - 8));
    } else {
        QTest::keyClick(scene.window, Qt::Key_Escape);
    }

    QTRY_VERIFY_WITH_TIMEOUT(!scene.state->verifying(), worldWait);
    // The dialog can stay visible for a moment after the answer while it closes, so this is polled
    // too.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->property("visible").toBool(), worldWait);
    // After two confirmations routerOk is true although the test join failed; the flag means "may
    // go on", not "proved".
    QCOMPARE(scene.state->routerOk(), goesOn);
    QCOMPARE(scene.cardState(2), goesOn ? u"done, open"_s : u"open"_s);
    if (goesOn) {
        // The technician may go on, but card 2 does not claim the pair was proved.
        QCOMPARE(RootScene::textOf(scene.item(u"routerProofText"_s)),
                 u"لم يتم التحقق من بيانات الروتر — تابعت على أي حال، فراجعها إن لم يتصل المشترك"_s);
        QCOMPARE(scene.cardBadgeRole(2), u"alert"_s);
        QCOMPARE(roleOf(scene.item(u"stepCard2"_s)->property("borderColor").value<QColor>(), 0), u"alert"_s);
        QCOMPARE(roleOf(scene.item(u"routerProofIcon"_s)->property("color").value<QColor>(), 0), u"alert"_s);
        QVERIFY(scene.item(u"routerProofText"_s)->property("color").value<QColor>() != QColor(u"#2BD98F"_s));
        QCOMPARE(scene.cardState(3), u"open"_s);
    }
    // The comparison gives a bool that must equal goesOn: confirming has to add at least one join,
    // and each refusal has to add none.
    QCOMPARE(scene.invocationsStartingWith({u"wlan"_s, u"connect"_s}) > joinsBefore, goesOn);
}

// Back while the router join waits for a netsh that hangs, and the clean-up's
// own netsh runs hang too: the previous page is there at once and the window
// goes on turning its event loop, while the clean-up still removes the router
// profile and takes the PC off the router afterwards.
void ProvisionRouterUiTest::backDuringAVerificationLeavesAtOnce() {
    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());
    constexpr auto cleanUpHang = 1500ms;
    scene.wifi.hangCommand(u"connect"_s, 30s);
    for (const QString &cleanUpRun : {u"delete profile"_s, u"disconnect"_s})
        scene.wifi.hangCommand(cleanUpRun, cleanUpHang);
    scene.typeInto(u"routerSsidField"_s, ProvisionScene::routerSsid);
    scene.typeInto(u"routerPasswordField"_s, ProvisionScene::routerKey);
    scene.press(u"verifyRouterButton"_s);
    QTRY_COMPARE_WITH_TIMEOUT(scene.invocationsStartingWith({u"wlan"_s, u"connect"_s}), 1, worldWait);
    QVERIFY(scene.wifi.profileNames().contains(ProvisionScene::routerSsid));

    // The longest the event loop stood still from the click on.
    QElapsedTimer sinceTick;
    qint64 longestStill = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout,
                     [&] { longestStill = qMax(longestStill, sinceTick.restart()); });
    ticks.start(10ms);
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    scene.click(scene.find(u"backButton"_s, scene.page));
    QTRY_VERIFY_WITH_TIMEOUT(scene.depth() == 1 && scene.waitForStackIdle(), worldWait);
    const qint64 clickToPreviousPage = clock.elapsed();

    QTRY_VERIFY_WITH_TIMEOUT(scene.invocationsStartingWith({u"wlan"_s, u"disconnect"_s}) == 1, worldWait);
    // The disconnect's hang, through to its end.
    QTest::qWait(int((cleanUpHang + 200ms).count()));
    qInfo().noquote() << "back to the previous page:" << clickToPreviousPage
                      << "ms; longest the event loop stood still:" << longestStill << "ms";
    QVERIFY2(clickToPreviousPage < 1000, qPrintable(QString::number(clickToPreviousPage)));
    QVERIFY2(longestStill < cleanUpHang.count() / 2, qPrintable(QString::number(longestStill)));
    QVERIFY(!scene.wifi.profileNames().contains(ProvisionScene::routerSsid));
    QCOMPARE(scene.wifi.joined(), QString());
}

// QTEST_MAIN supplies main() with the application object. The .moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ProvisionRouterUiTest)
#include "tst_provision_router_ui.moc"
