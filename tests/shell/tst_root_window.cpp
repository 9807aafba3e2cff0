// The root window as the entry point leaves it, and the right-to-left layout
// of everything shown in it: the first screen, a pushed screen, its title bar
// and its floating message bar in the overlay.
#include "cloud/api_client_handle.h"
#include "login/login_page_state.h"
#include "quick_scene.h"
#include "scripted_http_server.h"
#include "ui/colour_contrast.h"
#include "ui/message_bar_queue.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Reads the colour by property name, as QML's Rectangle has no public C++ class. A missing
// property gives an invalid colour.
QColor colourOf(QObject *rectangle) {
    return rectangle->property("color").value<QColor>();
}

// Signs in against a cloud that accepts anyone; the provisioning screen follows.
void signIn(RootScene &scene, ScriptedHttpServer &cloud) {
    // The reply has to be in place before submit(). The sign-in finishes later, from the event
    // loop, so callers wait for the page stack to reach depth 2.
    cloud.setReply("/api/auth/token", {200, QByteArray("application/json"), R"({"access_token":"t"})"});
    auto *state = scene.find<LoginPageState>(u"loginState"_s);
    state->setCloudBaseUrl(cloud.baseUrl());
    state->setEmail(u"tech@ravlo.test"_s);
    state->setPassword(u"pw"_s);
    state->submit();
}

} // namespace

class RootWindowTest : public QObject {
    Q_OBJECT

private slots:
    void rootIsLoadedHiddenWithTitleAndSize();
    void everyRunStartsSignedOutWithEmptyFields();
    void pushedScreenIsRightToLeft();
    void controlsDrawInTheApplicationsFont();
    void emailFieldHasTheFocusAtStartAndAfterTheProvisioningScreen();
    void messageBarFloatsRightToLeftInItsColour_data();
    void messageBarFloatsRightToLeftInItsColour();
};

void RootWindowTest::rootIsLoadedHiddenWithTitleAndSize() {
    QQmlEngine engine;
    QQuickWindow *window = loadRootWindow(engine);
    QVERIFY(window);
    // The engine is the window's parent and so destroys it. The casts are needed because QWindow
    // has a parent() of its own that returns a window, and because QCOMPARE wants both sides of
    // one type.
    QCOMPARE(static_cast<QObject *>(window)->parent(), static_cast<QObject *>(&engine));
    QVERIFY(!window->isVisible());
    QCOMPARE(window->title(), u"Ravlo — ربط المشتركات"_s);
    QCOMPARE(window->size(), QSize(1280, 720));
    QCOMPARE(window->objectName(), u"ravloProvisionerApp"_s);
    auto *stack = window->findChild<QQuickItem *>(u"pageStack"_s);
    QVERIFY(stack);
    QCOMPARE(stack->property("depth").toInt(), 1);
    QCOMPARE(stack->property("currentItem").value<QQuickItem *>()->objectName(), u"loginPage"_s);
}

void RootWindowTest::everyRunStartsSignedOutWithEmptyFields() {
    // Two runs in one process, each with its own engine: the email left by the first would show up
    // in the second if it were kept anywhere outside the engine, such as in settings or a static.
    for (int run = 0; run < 2; ++run) {
        QQmlEngine engine;
        QQuickWindow *window = loadRootWindow(engine);
        QVERIFY(window);
        auto *state = window->findChild<LoginPageState *>(u"loginState"_s);
        QVERIFY(state);
        QVERIFY(state->email().isEmpty());
        QVERIFY(state->password().isEmpty());
        QVERIFY(!state->registerMode());
        QVERIFY(!state->client()->client()->token());
        for (const QString &name : {u"emailField"_s, u"passwordField"_s, u"confirmField"_s}) {
            auto *field = window->findChild<QQuickItem *>(name);
            QVERIFY(field->findChild<QQuickItem *>(u"input"_s)->property("text").toString().isEmpty());
        }
        // Left behind on purpose: the next run must not see it.
        state->setEmail(u"previous@ravlo.test"_s);
    }
}

void RootWindowTest::pushedScreenIsRightToLeft() {
    RootScene scene;
    QVERIFY(scene.ready());
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    signIn(scene, server);
    QTRY_COMPARE(scene.depth(), 2);
    // The depth can change while the page is still moving in; positions taken before the stack is
    // idle and polished could be those of the transition.
    QVERIFY(scene.waitForStackIdle());
    QQuickTest::qWaitForPolish(scene.window);

    auto *page = scene.currentPage();
    QCOMPARE(page->objectName(), u"provisionPage"_s);
    const QRectF back = scene.sceneRect(scene.find(u"backButton"_s, page));
    const QRectF icon = scene.sceneRect(scene.find(u"titleIcon"_s, page));
    const QRectF title = scene.sceneRect(scene.find(u"titleText"_s, page));
    // Scene x grows to the right even in a mirrored layout, so the start edge is the high end: in
    // a window 1280 wide the back button has to end beyond 1260.
    const qreal width = scene.window->width();

    // Back at the start edge (right), then the icon, then the title.
    QVERIFY2(back.right() > width - 20, "back button not at the right edge");
    QVERIFY(icon.right() <= back.left());
    QVERIFY(title.right() <= icon.left());
    QCOMPARE(icon.size(), QSizeF(30, 30));
    // The back arrow points to the start side.
    QCOMPARE(scene.find(u"backButton"_s, page)->property("glyph").toString(), u"\ue5c8"_s);
}

void RootWindowTest::controlsDrawInTheApplicationsFont() {
    RootScene scene;
    QVERIFY(scene.ready());
    const QStringList families = QGuiApplication::font().families();
    // Two empty lists compare equal, so without this the checks below could pass while proving
    // nothing.
    QVERIFY(!families.isEmpty());
    // Controls take their font from the window, whose default would be the
    // platform's: the buttons' and fields' texts must use the product's fonts.
    for (const QString &control : {u"submitButton"_s, u"modeSwitch"_s, u"emailField"_s}) {
        QQuickItem *item = scene.find(control);
        QVERIFY2(item, qPrintable(control));
        QCOMPARE(item->property("font").value<QFont>().families(), families);
    }
    // The label is an item with a font property of its own, so the button having the right font
    // does not settle it.
    QQuickItem *label = scene.find(u"buttonLabel"_s, scene.find(u"submitButton"_s));
    QVERIFY(label);
    QCOMPARE(label->property("font").value<QFont>().families(), families);
}

void RootWindowTest::emailFieldHasTheFocusAtStartAndAfterTheProvisioningScreen() {
    RootScene scene;
    QVERIFY(scene.ready());
    // Looks the input up again on each call, so no pointer is held across the push and pop of
    // screens.
    const auto emailInput = [&] { return scene.find(u"input"_s, scene.find(u"emailField"_s)); };
    QVERIFY(emailInput());
    // Active focus also needs the window to be active, which the platform reports through events;
    // hence the wait.
    QTRY_VERIFY(emailInput()->hasActiveFocus());

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    signIn(scene, server);
    QTRY_COMPARE(scene.depth(), 2);
    QVERIFY(scene.waitForStackIdle());
    // Without this the last check would prove nothing, as the focus might never have left the
    // field.
    QVERIFY(!emailInput()->hasActiveFocus());

    // Back on the sign-in screen, the technician can type at once.
    QMetaObject::invokeMethod(scene.find(u"backButton"_s, scene.currentPage()), "clicked");
    QTRY_COMPARE(scene.depth(), 1);
    QVERIFY(scene.waitForStackIdle());
    QTRY_VERIFY(emailInput()->hasActiveFocus());
}

void RootWindowTest::messageBarFloatsRightToLeftInItsColour_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<QColor>("colour");
    // The fills are written out here instead of read from the theme, so a change of the theme's
    // colour fails the test.
    QTest::newRow("error") << true << QColor(u"#FF5C7A"_s);
    QTest::newRow("success") << false << QColor(u"#2BD98F"_s);
}

void RootWindowTest::messageBarFloatsRightToLeftInItsColour() {
    QFETCH(bool, error);
    QFETCH(QColor, colour);

    RootScene scene;
    QVERIFY(scene.ready());
    // The page is placed over the stack directly, so no sign-in or server is needed.
    auto *page = scene.create(R"(
        ProvisionPage {
            anchors.fill: parent
        })",
                              scene.pageStack());
    QVERIFY(page);
    auto *queue = page->property("messages").value<MessageBarQueue *>();
    QVERIFY(queue);
    // Looked up as a plain QObject: a popup is not an item, though its background and content are.
    auto *bar = scene.find<QObject>(u"messageBar"_s, page);
    QVERIFY(bar);
    QVERIFY(!bar->property("visible").toBool());

    queue->show(u"تم نسخ السجل — أرسله لنا لفحص المشكلة"_s, error);
    // opened turns true only when the enter transition is over, so the positions read below are
    // final.
    QTRY_VERIFY(bar->property("opened").toBool());
    QQuickTest::qWaitForPolish(scene.window);
    auto *contentItem = bar->property("contentItem").value<QQuickItem *>();
    auto *background = bar->property("background").value<QQuickItem *>();
    QCOMPARE(colourOf(background), colour);
    QCOMPARE(background->property("radius").toReal(), 12.0);

    const QRectF icon = scene.sceneRect(contentItem->findChild<QQuickItem *>(u"messageIcon"_s));
    auto *textItem = contentItem->findChild<QQuickItem *>(u"messageText"_s);
    const QRectF text = scene.sceneRect(textItem);
    QVERIFY2(icon.left() >= text.right(), "the icon is not at the right of the text");
    // Mirroring changes the effective alignment and leaves the declared one alone, so the
    // effective one is read.
    QCOMPARE(textItem->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
    // The brand colour stays the fill; the text on it is chosen to be read outdoors.
    const QColor textColour = textItem->property("color").value<QColor>();
    QVERIFY2(ColourContrast::ratio(textColour, colour) >= 4.5, qPrintable(textColour.name()));
    QCOMPARE(contentItem->findChild<QQuickItem *>(u"messageIcon"_s)->property("color").value<QColor>(),
             textColour);
    // Floating: centred, clear of the bottom edge.
    const QRectF barRect = scene.sceneRect(background);
    // Rounded, because a bar of odd width placed on a whole pixel has its centre on a half: 639.5
    // counts as 640.
    QCOMPARE(qRound(barRect.center().x()), scene.window->width() / 2);
    QVERIFY(barRect.bottom() < scene.window->height() - 8);

    queue->dismiss();
    QTRY_VERIFY(!bar->property("visible").toBool());
}

QTEST_MAIN(RootWindowTest)
#include "tst_root_window.moc"
