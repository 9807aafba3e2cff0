// The sign-in screen as a user meets it, offscreen: typing into the real
// fields, pressing the real buttons and keys, the busy look, the pushed
// provisioning screen and the way back.
#include "bidi_checks.h"
#include "cloud/api_client.h"
#include "cloud/api_client_handle.h"
#include "login/login_page_state.h"
#include "quick_scene.h"
#include "scripted_http_server.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Reply = ScriptedHttpServer::Reply;

namespace {

const QByteArray tokenPath = "/api/auth/token";
const QByteArray registerPath = "/api/auth/register";

// Loads the page and points it at a local server before a test touches a control. When the scene
// isn't ready or the server can't listen, the constructor returns early and state stays null, so
// each test checks state first and stops there instead of dereferencing null.
struct LoginScene : RootScene {
    LoginScene() {
        if (!ready() || !server.listen())
            return;
        state = find<LoginPageState>(u"loginState"_s);
        if (state)
            state->setCloudBaseUrl(server.baseUrl());
    }

    QQuickItem *field(const QString &name) const { return find(name); }
    // The inner item is looked up by the same name, "input", in whichever field is passed, so the
    // search has to start from that field. A search of the whole scene could not tell the e-mail
    // input from the password one.
    QQuickItem *input(const QString &fieldName) const { return find(u"input"_s, field(fieldName)); }

    // type() takes no target: the click before it moves the focus and so decides which field gets
    // the text. The focus stays there afterwards, which a test can use to press Return straight
    // away.
    void typeInto(const QString &fieldName, const QString &text) const {
        click(input(fieldName));
        type(text);
    }

    ScriptedHttpServer server;
    LoginPageState *state = nullptr;
};

} // namespace

// Each test builds its own LoginScene with its own server, so replies, typed text and the page
// mode never carry over from one test to the next. They drive the page through clicks and keys,
// then compare what the items show with what LoginPageState holds and what the server received.
class LoginPageUiTest : public QObject {
    Q_OBJECT

private slots:
    void typingSignsInAndBackReturnsToTheScreenAsLeft();
    void enterSubmitsOnlyFromPasswordFields_data();
    void enterSubmitsOnlyFromPasswordFields();
    void checksShowUnderTheirFields();
    void modeSwitchShowsConfirmationAndClearsTheErrorBox();
    void eyeButtonShowsAndHidesBothPasswords();
    void laidOutRightToLeft();
    void latinNamesKeepTheirDirection();
};

void LoginPageUiTest::typingSignsInAndBackReturnsToTheScreenAsLeft() {
    LoginScene scene;
    QVERIFY(scene.state);
    // The 300 ms delay keeps the request in flight while the busy look is checked below. With an
    // immediate reply those checks would race against the pushed page.
    scene.server.setReply(tokenPath, Reply::json(200, R"({"access_token":"tok"})", 300ms));

    scene.typeInto(u"emailField"_s, u"  tech@ravlo.test "_s);
    scene.typeInto(u"passwordField"_s, u"Secret 12"_s);
    // The state keeps the text exactly as typed, outer spaces included. Trimming happens only for
    // the request: the body checked further down carries tech%40ravlo.test without the spaces,
    // while the space inside the password survives as %20.
    QCOMPARE(scene.state->email(), u"  tech@ravlo.test "_s);
    QCOMPARE(scene.state->password(), u"Secret 12"_s);

    auto *submit = scene.find(u"submitButton"_s);
    auto *spinner = scene.find(u"buttonSpinner"_s, submit);
    auto *label = scene.find(u"buttonLabel"_s, submit);
    QVERIFY(!spinner->isVisible());
    QCOMPARE(label->property("text").toString(), u"تسجيل الدخول"_s);
    scene.click(submit);

    // Busy: a spinner in place of the label, controls disabled, the eye usable.
    QVERIFY(scene.state->busy());
    QVERIFY(spinner->isVisible());
    QVERIFY(!label->isVisible());
    QVERIFY(!submit->isEnabled());
    QVERIFY(!scene.find(u"modeSwitch"_s)->isEnabled());
    QVERIFY(!scene.input(u"emailField"_s)->isEnabled());
    QVERIFY(!scene.input(u"passwordField"_s)->isEnabled());
    QVERIFY(!scene.input(u"confirmField"_s)->isEnabled());
    // The eye has to work even though the password input around it is disabled, so it is clicked
    // during the request and must still flip obscure.
    auto *eye = scene.find(u"eyeButton"_s);
    QVERIFY(eye->isEnabled());
    scene.click(eye);
    QVERIFY(!scene.state->obscure());

    // Depth 2 means the provisioning page has been pushed on top of the sign-in page. The single
    // request also shows that the clicks made while busy sent nothing more.
    QTRY_COMPARE(scene.depth(), 2);
    QCOMPARE(scene.server.requests().size(), 1);
    QCOMPARE(scene.server.requests().first().body,
             QByteArray("username=tech%40ravlo.test&password=Secret%2012"));
    QVERIFY(scene.waitForStackIdle());
    QCOMPARE(scene.currentPage()->objectName(), u"provisionPage"_s);
    auto *provisioning = scene.currentPage();
    // The pushed page must get the very same handle the state holds, compared by pointer, and the
    // token from the reply must already be set on its client. A second client would lack the
    // sign-in.
    auto *handed = provisioning->property("client").value<ApiClientHandle *>();
    QCOMPARE(handed, scene.state->client());
    QCOMPARE(handed->client()->token().value_or(u"<none>"_s), u"tok"_s);
    QCOMPARE(scene.find(u"titleText"_s, provisioning)->property("text").toString(), u"ربط مشترك جديد"_s);
    // Busy lasts as long as the provisioning page is on top, not just until the reply arrives. It
    // clears only after the way back, possibly a little later than the pop, hence the QTRY_VERIFY
    // below.
    QVERIFY(scene.state->busy());

    scene.click(scene.find(u"backButton"_s, provisioning));
    QTRY_COMPARE(scene.depth(), 1);
    QVERIFY(scene.waitForStackIdle());
    QTRY_VERIFY(!scene.state->busy());
    QCOMPARE(scene.currentPage()->objectName(), u"loginPage"_s);
    // The typed text comes back untrimmed, as the user left it, and the controls that were
    // disabled for the request work again.
    QCOMPARE(scene.input(u"emailField"_s)->property("text").toString(), u"  tech@ravlo.test "_s);
    QCOMPARE(scene.input(u"passwordField"_s)->property("text").toString(), u"Secret 12"_s);
    QVERIFY(scene.input(u"emailField"_s)->isEnabled());
    QVERIFY(submit->isEnabled());
    QVERIFY(!spinner->isVisible());
    QVERIFY(!scene.find(u"errorBox"_s)->isVisible());
    // Going back does not sign the user out: the client still holds the token after the
    // provisioning page has left the stack.
    QCOMPARE(handed->client()->token().value_or(u"<none>"_s), u"tok"_s);
}

void LoginPageUiTest::enterSubmitsOnlyFromPasswordFields_data() {
    QTest::addColumn<bool>("createAccount");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<int>("key");
    // Whether this key in this field is expected to start a request.
    QTest::addColumn<bool>("submits");

    // Return and the keypad's Enter are different key codes in Qt, so a handler for one does not
    // cover the other. The codes travel as int to match the column and are cast back to Qt::Key
    // when pressed.
    QTest::newRow("e-mail, Return") << false << u"emailField"_s << int(Qt::Key_Return) << false;
    QTest::newRow("e-mail, keypad Enter") << false << u"emailField"_s << int(Qt::Key_Enter) << false;
    QTest::newRow("password, Return") << false << u"passwordField"_s << int(Qt::Key_Return) << true;
    QTest::newRow("password, keypad Enter") << false << u"passwordField"_s << int(Qt::Key_Enter) << true;
    QTest::newRow("create: e-mail") << true << u"emailField"_s << int(Qt::Key_Return) << false;
    QTest::newRow("create: password") << true << u"passwordField"_s << int(Qt::Key_Return) << true;
    QTest::newRow("create: confirmation") << true << u"confirmField"_s << int(Qt::Key_Return) << true;
}

void LoginPageUiTest::enterSubmitsOnlyFromPasswordFields() {
    QFETCH(bool, createAccount);
    QFETCH(QString, fieldName);
    QFETCH(int, key);
    QFETCH(bool, submits);

    LoginScene scene;
    QVERIFY(scene.state);
    // Both paths get a good reply, so a submitting row can reach the second page in either mode.
    scene.server.setReply(registerPath, Reply::json(201, "{}"));
    scene.server.setReply(tokenPath, Reply::json(200, R"({"access_token":"tok"})"));
    if (createAccount)
        scene.click(scene.find(u"modeSwitch"_s));
    QCOMPARE(scene.state->registerMode(), createAccount);
    // The form is valid in every row, so when a row does not submit, the reason is the field that
    // has the focus and not a failed check.
    scene.typeInto(u"emailField"_s, u"tech@ravlo.test"_s);
    scene.typeInto(u"passwordField"_s, u"Secret12"_s);
    if (createAccount)
        scene.typeInto(u"confirmField"_s, u"Secret12"_s);

    // Filling the form left the focus in the last field typed into, so the field under test is
    // clicked again and its focus confirmed before the key goes to the window.
    scene.click(scene.input(fieldName));
    QVERIFY(scene.input(fieldName)->hasActiveFocus());
    QTest::keyClick(scene.window, Qt::Key(key));

    // A submit that passes the checks turns busy at once.
    QCOMPARE(scene.state->busy(), submits);
    if (submits)
        QTRY_COMPARE(scene.depth(), 2);
    else
        QVERIFY(scene.server.requests().isEmpty());
}

void LoginPageUiTest::checksShowUnderTheirFields() {
    LoginScene scene;
    QVERIFY(scene.state);
    scene.click(scene.find(u"modeSwitch"_s));
    // Three different failures at once: an e-mail of nothing but spaces counts as empty, the
    // password is never touched, and the confirmation "x" differs from that empty password.
    scene.typeInto(u"emailField"_s, u"   "_s);
    scene.typeInto(u"confirmField"_s, u"x"_s);
    scene.click(scene.find(u"submitButton"_s));

    // Gives an empty string for a hidden message, so text left in an invisible item can't pass for
    // a shown error. The search is limited to one field because the error item has the same name
    // in each.
    const auto messageOf = [&](const QString &fieldName) {
        auto *text = scene.find(u"errorText"_s, scene.field(fieldName));
        return text->isVisible() ? text->property("text").toString() : QString();
    };
    QCOMPARE(messageOf(u"emailField"_s), u"أدخل البريد الإلكتروني"_s);
    QCOMPARE(messageOf(u"passwordField"_s), u"أدخل كلمة المرور"_s);
    QCOMPARE(messageOf(u"confirmField"_s), u"كلمتا المرور غير متطابقتين"_s);
    auto *emailBox = scene.find(u"fieldBox"_s, scene.field(u"emailField"_s));
    // border is a grouped property, itself an object, so its colour is read in a second step
    // through QObject.
    QCOMPARE(emailBox->property("border").value<QObject *>()->property("color").value<QColor>(),
             QColor(u"#FF5C7A"_s));
    QVERIFY(!scene.state->busy());
    // Gives a request sent by mistake the chance to reach the server before the list is checked
    // for being empty.
    QCoreApplication::processEvents();
    QVERIFY(scene.server.requests().isEmpty());
}

void LoginPageUiTest::modeSwitchShowsConfirmationAndClearsTheErrorBox() {
    LoginScene scene;
    QVERIFY(scene.state);
    scene.server.setReply(tokenPath, Reply::json(401, R"({"detail":"Incorrect email or password"})"));
    auto *confirm = scene.field(u"confirmField"_s);
    auto *rules = scene.find(u"passwordRules"_s);
    auto *errorBox = scene.find(u"errorBox"_s);
    auto *modeSwitch = scene.find(u"modeSwitch"_s);
    QVERIFY(!confirm->isVisible());
    QVERIFY(!rules->isVisible());
    QVERIFY(!errorBox->isVisible());

    scene.typeInto(u"emailField"_s, u"tech@ravlo.test"_s);
    scene.typeInto(u"passwordField"_s, u"wrong"_s);
    // typeInto() left the focus in the password field, where Return submits.
    QTest::keyClick(scene.window, Qt::Key_Return);
    QTRY_VERIFY(errorBox->isVisible());
    // The server's English detail is not what the user sees: the page shows its own Arabic text
    // for the refused sign-in.
    QCOMPARE(scene.find(u"errorMessage"_s, errorBox)->property("text").toString(),
             u"البريد الإلكتروني أو كلمة المرور غير صحيحة"_s);

    scene.click(modeSwitch);
    QVERIFY(confirm->isVisible());
    QVERIFY(rules->isVisible());
    QVERIFY(!errorBox->isVisible());
    QCOMPARE(modeSwitch->property("text").toString(), u"لديك حساب بالفعل؟ سجّل الدخول"_s);
    QCOMPARE(scene.find(u"buttonLabel"_s, scene.find(u"submitButton"_s))->property("text").toString(),
             u"إنشاء الحساب"_s);

    // The confirmation keeps its text across switches.
    scene.typeInto(u"confirmField"_s, u"kept"_s);
    // Switching back only hides the confirmation. The second click shows it again, and its text
    // must not have been cleared on the way.
    scene.click(modeSwitch);
    QVERIFY(!confirm->isVisible());
    scene.click(modeSwitch);
    QCOMPARE(scene.input(u"confirmField"_s)->property("text").toString(), u"kept"_s);
}

void LoginPageUiTest::eyeButtonShowsAndHidesBothPasswords() {
    LoginScene scene;
    QVERIFY(scene.state);
    // The confirmation field is visible only when creating an account, so the mode is switched
    // before both inputs are looked at.
    scene.click(scene.find(u"modeSwitch"_s));
    auto *password = scene.input(u"passwordField"_s);
    auto *confirm = scene.input(u"confirmField"_s);
    auto *eye = scene.find(u"eyeButton"_s);
    const auto echo = [](QQuickItem *input) { return input->property("echoMode").toInt(); };
    // The numbers of TextInput's echo modes in QML: Normal is 0 and Password is 2.
    const int normal = 0;
    const int hidden = 2;

    QCOMPARE(echo(password), hidden);
    QCOMPARE(echo(confirm), hidden);
    // The first glyph is remembered instead of written out, so the test asks only that it changes
    // with the first click and returns with the second.
    const QString crossedEye = eye->property("glyph").toString();
    scene.click(eye);
    QCOMPARE(echo(password), normal);
    QCOMPARE(echo(confirm), normal);
    QVERIFY(eye->property("glyph").toString() != crossedEye);
    scene.click(eye);
    QCOMPARE(echo(password), hidden);
    QCOMPARE(eye->property("glyph").toString(), crossedEye);
}

void LoginPageUiTest::laidOutRightToLeft() {
    LoginScene scene;
    QVERIFY(scene.state);
    auto *email = scene.field(u"emailField"_s);
    const QRectF field = scene.sceneRect(email);
    const QRectF icon = scene.sceneRect(scene.find(u"leadingIcon"_s, email));
    const QRectF label = scene.sceneRect(scene.find(u"floatingLabel"_s, email));
    // The eye is looked up in the whole scene but measured against the e-mail field below, which
    // relies on the fields lining up horizontally.
    const QRectF eye = scene.sceneRect(scene.find(u"eyeButton"_s));

    // The icon sits at the start (right), the label just before it, the eye at the end (left).
    QVERIFY2(icon.center().x() > field.center().x() + field.width() / 3, "icon not at the right");
    QVERIFY(label.right() <= icon.left());
    // Together with the line above, this puts the label's right edge between the middle of the
    // field and the icon. A third of the width from the centre leaves the outer sixth: in a field
    // from 0 to 300 the icon's centre must lie beyond 250 and the eye's before 50.
    QVERIFY(label.right() > field.center().x());
    QVERIFY2(eye.center().x() < field.center().x() - field.width() / 3, "eye button not at the left");
    QCOMPARE(scene.find(u"floatingLabel"_s, email)->property("effectiveHorizontalAlignment").toInt(),
             int(Qt::AlignRight));

    // Typed text starts at the right as well.
    scene.typeInto(u"emailField"_s, u"a@b.c"_s);
    // An address in Latin letters is the hard case, since text without a set alignment follows its
    // own direction and would start at the left.
    QCOMPARE(scene.input(u"emailField"_s)->property("effectiveHorizontalAlignment").toInt(),
             int(Qt::AlignRight));
}

void LoginPageUiTest::latinNamesKeepTheirDirection() {
    LoginScene scene;
    QVERIFY(scene.state);
    QStringList shown;
    // Walks the item tree and gathers each visible text. It is a std::function because a lambda
    // held in auto cannot call itself by name. Children of a hidden item are visited too but add
    // nothing, as isVisible() is false for them as well.
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->isVisible() && item->metaObject()->indexOfProperty("text") >= 0)
            shown << item->property("text").toString();
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(scene.currentPage());
    // The second pass covers the texts of the other mode. The wait lets the scene finish its
    // pending layout first; texts gathered twice do no harm.
    scene.state->switchMode();
    QQuickTest::qWaitForPolish(scene.window);
    collect(scene.currentPage());

    // The product's name leads the header: "Ravlo" at the right, as Arabic reads.
    QVERIFY(std::any_of(shown.begin(), shown.end(),
                        [](const QString &text) { return text.contains(u"Ravlo"_s); }));
    // An empty list of texts would also give no faults, so the check above for the product's name
    // proves that something was gathered.
    const QStringList faults = BidiChecks::textsWithUnisolatedLatin(shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(LoginPageUiTest)
#include "tst_login_page_ui.moc"
