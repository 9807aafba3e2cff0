// The sign-in screen's state against a fake cloud on loopback: checks on
// submit, what goes on the wire, the create-then-sign-in road, failures, the
// hand-over to the provisioning screen and a screen that goes away mid-call.
#include "cloud/api_client.h"
#include "cloud/api_client_handle.h"
#include "login/login_page_state.h"
#include "scripted_http_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Reply = ScriptedHttpServer::Reply;

namespace {

// The two cloud endpoints the screen uses. The tests compare recorded request paths with these to
// see which calls were made and in what order.
const QByteArray tokenPath = "/api/auth/token";
const QByteArray registerPath = "/api/auth/register";

const QString wrongCredentials = u"البريد الإلكتروني أو كلمة المرور غير صحيحة"_s;
const QString alreadyRegistered = u"هذا البريد مسجّل بالفعل — سجّل الدخول بدلًا منه"_s;
const QString passwordTooShort = u"كلمة المرور يجب ألا تقل عن 8 أحرف"_s;
const QString enterEmail = u"أدخل البريد الإلكتروني"_s;
const QString enterPassword = u"أدخل كلمة المرور"_s;
const QString confirmPassword = u"أكّد كلمة المرور"_s;
const QString passwordsDiffer = u"كلمتا المرور غير متطابقتين"_s;

// A successful sign-in answer carrying the token tok-1. The optional delay keeps the request
// pending long enough for a test to act in the meantime.
Reply tokenGranted(std::chrono::milliseconds delay = 0ms) {
    return Reply::json(200, R"({"access_token":"tok-1","token_type":"bearer"})", delay);
}

// Paths in the order the server recorded them, so one comparison covers both which calls were made
// and their sequence.
QList<QByteArray> pathsOf(const ScriptedHttpServer &server) {
    QList<QByteArray> paths;
    for (const auto &request : server.requests())
        paths.append(request.path);
    return paths;
}

// A listening fake cloud and a screen state pointed at it, with a five second time limit. Replies
// have to be set before submit(); a test that needs another limit, or deletes the state itself,
// builds its own pair.
struct Fixture {
    Fixture() {
        QVERIFY(server.listen());
        state = std::make_unique<LoginPageState>(ApiClient::Options{server.baseUrl(), 5s});
    }

    // Leaves the confirmation empty unless given, which is enough in sign-in mode because the
    // field is ignored there.
    void fill(const QString &email, const QString &password, const QString &confirm = {}) {
        state->setEmail(email);
        state->setPassword(password);
        state->setConfirm(confirm);
    }

    // Reads the token from the API client itself, which is where a successful sign-in leaves it;
    // empty means not signed in.
    std::optional<QString> token() const { return state->client()->client()->token(); }

    // Declared before the state, so it is destroyed after it: the server still exists while the
    // state and its client go away.
    ScriptedHttpServer server;
    std::unique_ptr<LoginPageState> state;
};

} // namespace

class LoginPageStateTest : public QObject {
    Q_OBJECT

private slots:
    void startsSignedOutAndEmpty();
    void checksOnSubmit_data();
    void checksOnSubmit();
    void sendsTrimmedEmailAndPasswordAsTyped_data();
    void sendsTrimmedEmailAndPasswordAsTyped();
    void signInOpensProvisioningAndStaysBusyUntilItCloses();
    void createAccountThenSignsIn();
    void signInFailingAfterCreateKeepsModeAndRegistersAgain();
    void serverRefusalIsShownInArabic();
    void failureWithoutAnswerShowsItsText();
    void errorSurvivesFailedChecksAndGoesWithModeSwitch();
    void busyRefusesSubmitAndModeSwitchButNotTheEye();
    void fieldMessagesWaitForTheNextSubmit();
    void unchangedValuesNotifyNothing();
    void cloudAddressIsFixedOnceUsed();
    void screensMadeByTheViewsUseTheAppDefaults();
    void screenDestroyedWhileRequestPending();
    void screenDestroyedWhileProvisioningOpen();
};

void LoginPageStateTest::startsSignedOutAndEmpty() {
    // Made without options, so it takes the app defaults, including the cloud address checked
    // below. Nothing is submitted and no request is made.
    LoginPageState state;
    QVERIFY(state.email().isEmpty());
    QVERIFY(state.password().isEmpty());
    QVERIFY(state.confirm().isEmpty());
    QVERIFY(!state.busy());
    QVERIFY(state.obscure());
    QVERIFY(!state.registerMode());
    QVERIFY(state.error().isEmpty());
    QVERIFY(!state.client()->client()->token());
    QCOMPARE(state.submitLabel(), u"تسجيل الدخول"_s);
    QCOMPARE(state.modeSwitchLabel(), u"ليس لديك حساب؟ أنشئ حسابًا جديدًا"_s);
    QCOMPARE(state.versionLine(), u"الإصدار 1.0.14"_s);
    QCOMPARE(state.cloudBaseUrl(), QUrl(u"https://cloud.ravlo.example"_s));

    // The two labels swap roles with the mode: the submit button names the current action and the
    // link offers the other one.
    state.switchMode();
    QCOMPARE(state.submitLabel(), u"إنشاء الحساب"_s);
    QCOMPARE(state.modeSwitchLabel(), u"لديك حساب بالفعل؟ سجّل الدخول"_s);
}

// The rows cover the same rules as the form check's own test, but through the screen: what matters
// here is that each message reaches the right property and that a refused form sends nothing.
void LoginPageStateTest::checksOnSubmit_data() {
    QTest::addColumn<bool>("createAccount");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("emailMessage");
    QTest::addColumn<QString>("passwordMessage");
    QTest::addColumn<QString>("confirmMessage");

    QTest::newRow("e-mail of spaces")
        << false << u"   "_s << u"pw"_s << QString() << enterEmail << QString() << QString();
    QTest::newRow("empty password") << false << u"a@b.test"_s << QString() << QString() << QString()
                                    << enterPassword << QString();
    QTest::newRow("password of spaces passes")
        << false << u"a@b.test"_s << u"   "_s << QString() << QString() << QString() << QString();
    QTest::newRow("e-mail without at sign passes")
        << false << u"plain"_s << u"pw"_s << QString() << QString() << QString() << QString();
    QTest::newRow("confirmation empty")
        << true << u"a@b.test"_s << u"pw"_s << QString() << QString() << QString() << confirmPassword;
    QTest::newRow("confirmation different")
        << true << u"a@b.test"_s << u"pw"_s << u"pw2"_s << QString() << QString() << passwordsDiffer;
    QTest::newRow("several at once") << true << u" "_s << QString() << u"x"_s << enterEmail << enterPassword
                                     << passwordsDiffer;
    QTest::newRow("short matching password passes the form")
        << true << u"a@b.test"_s << u"abc"_s << u"abc"_s << QString() << QString() << QString();
}

void LoginPageStateTest::checksOnSubmit() {
    QFETCH(bool, createAccount);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, emailMessage);
    QFETCH(QString, passwordMessage);
    QFETCH(QString, confirmMessage);

    Fixture f;
    // Both answers are prepared for every row, so a form that passes can run to the end in either
    // mode.
    f.server.setReply(registerPath, Reply::json(201, "{}"));
    f.server.setReply(tokenPath, tokenGranted());
    if (createAccount)
        f.state->switchMode();
    f.fill(email, password, confirm);
    // The spy has to exist before submit(), or a signal sent early would be missed.
    QSignalSpy opened(f.state.get(), &LoginPageState::provisioningRequested);

    f.state->submit();

    QCOMPARE(f.state->emailError(), emailMessage);
    QCOMPARE(f.state->passwordError(), passwordMessage);
    QCOMPARE(f.state->confirmError(), confirmMessage);
    const bool passes = emailMessage.isEmpty() && passwordMessage.isEmpty() && confirmMessage.isEmpty();
    // Checked straight after submit(), without running the event loop: a form that passes makes
    // the screen busy at once, and a refused one leaves it idle.
    QCOMPARE(f.state->busy(), passes);
    if (passes) {
        QVERIFY(opened.wait());
        // In create mode the registration comes first, so only the last path is the same in both
        // modes.
        QCOMPARE(pathsOf(f.server).last(), tokenPath);
    } else {
        // Nothing is sent: the form is refused before any request starts.
        QCoreApplication::processEvents();
        QVERIFY(f.server.requests().isEmpty());
        QCOMPARE(opened.count(), 0);
    }
}

void LoginPageStateTest::sendsTrimmedEmailAndPasswordAsTyped_data() {
    QTest::addColumn<bool>("createAccount");
    QTest::newRow("sign-in") << false;
    QTest::newRow("create account") << true;
}

// The e-mail is trimmed on its way out, but the password keeps its spaces. Trimming it would sign
// in with something other than what the user typed, or register an account with a different
// password.
void LoginPageStateTest::sendsTrimmedEmailAndPasswordAsTyped() {
    QFETCH(bool, createAccount);
    Fixture f;
    f.server.setReply(registerPath, Reply::json(201, "{}"));
    f.server.setReply(tokenPath, tokenGranted());
    if (createAccount)
        f.state->switchMode();
    f.fill(u"  tech@ravlo.test \t"_s, u" my pass "_s, u" my pass "_s);
    QSignalSpy opened(f.state.get(), &LoginPageState::provisioningRequested);

    f.state->submit();
    QVERIFY(opened.wait());

    const auto requests = f.server.requests();
    QCOMPARE(requests.last().path, tokenPath);
    // The token request is form-encoded: the at sign becomes %40, and each space of the password
    // %20, including the first and last.
    QCOMPARE(requests.last().body, QByteArray("username=tech%40ravlo.test&password=%20my%20pass%20"));
    if (createAccount) {
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.first().path, registerPath);
        // Registration sends the same two values as JSON, so the password's spaces appear here
        // unencoded.
        QCOMPARE(requests.first().body, QByteArray(R"({"email":"tech@ravlo.test","password":" my pass "})"));
    } else {
        QCOMPARE(requests.size(), 1);
    }
    // The fields themselves keep what was typed.
    QCOMPARE(f.state->email(), u"  tech@ravlo.test \t"_s);
}

// Follows a full round: submit, token stored, provisioning opened, provisioning closed, then a
// second submit. The screen is busy from submit() until provisioningClosed(), not merely until the
// cloud answers.
void LoginPageStateTest::signInOpensProvisioningAndStaysBusyUntilItCloses() {
    Fixture f;
    f.server.setReply(tokenPath, tokenGranted());
    f.fill(u"tech@ravlo.test"_s, u"Secret12"_s);
    QSignalSpy opened(f.state.get(), &LoginPageState::provisioningRequested);
    QSignalSpy busyChanges(f.state.get(), &LoginPageState::busyChanged);

    f.state->submit();
    QVERIFY(f.state->busy());
    QVERIFY(opened.wait());
    QCOMPARE(f.token().value_or(u"<none>"_s), u"tok-1"_s);

    // Still busy while the provisioning screen is open.
    QTest::qWait(20);
    QVERIFY(f.state->busy());
    // The one change is from idle to busy; a flicker back and forth would raise the count even if
    // the final value were right.
    QCOMPARE(busyChanges.count(), 1);

    f.state->provisioningClosed();
    // Waits instead of checking at once, because the screen may become idle only after the event
    // loop has run.
    QTRY_VERIFY(!f.state->busy());
    QCOMPARE(f.state->email(), u"tech@ravlo.test"_s);
    QCOMPARE(f.state->password(), u"Secret12"_s);
    QVERIFY(!f.state->registerMode());
    QVERIFY(f.state->error().isEmpty());
    // Closing the provisioning screen is not a sign-out: the fields and the token stay.
    QCOMPARE(f.token().value_or(u"<none>"_s), u"tok-1"_s);

    // Submitting again signs in again with the same client.
    ApiClientHandle *const handle = f.state->client();
    const ApiClient *const client = handle->client().get();
    f.server.setReply(tokenPath, Reply::json(200, R"({"access_token":"tok-2"})"));
    f.state->submit();
    // Waits for a new signal after the call, so the first opening does not satisfy it; the count
    // of 2 confirms one opening per submit.
    QVERIFY(opened.wait());
    QCOMPARE(opened.count(), 2);
    QCOMPARE(f.state->client(), handle);
    QCOMPARE(handle->client().get(), client);
    QCOMPARE(f.token().value_or(u"<none>"_s), u"tok-2"_s);
    QCOMPARE(f.server.requests().size(), 2);
}

// Registration returns no token, so the screen must follow it with a normal sign-in using the same
// fields. The order of the paths proves that the token request came second.
void LoginPageStateTest::createAccountThenSignsIn() {
    Fixture f;
    f.server.setReply(registerPath, Reply::json(201, R"({"id":7})"));
    f.server.setReply(tokenPath, tokenGranted());
    f.state->switchMode();
    f.fill(u"new@ravlo.test"_s, u"Secret12"_s, u"Secret12"_s);
    QSignalSpy opened(f.state.get(), &LoginPageState::provisioningRequested);

    f.state->submit();
    QVERIFY(opened.wait());

    QCOMPARE(pathsOf(f.server), (QList<QByteArray>{registerPath, tokenPath}));
    QCOMPARE(f.token().value_or(u"<none>"_s), u"tok-1"_s);
    // The screen never goes back to sign-in mode on its own.
    QVERIFY(f.state->registerMode());
}

// Three submits in a row: the account is created but the sign-in fails, then a new attempt
// registers again and is refused, and finally sign-in mode succeeds. The screen does not remember
// that the account already exists, so the user has to switch modes.
void LoginPageStateTest::signInFailingAfterCreateKeepsModeAndRegistersAgain() {
    Fixture f;
    f.server.setReply(registerPath, Reply::json(201, "{}"));
    f.server.setReply(tokenPath, Reply::json(401, R"({"detail":"Incorrect email or password"})"));
    f.state->switchMode();
    f.fill(u"new@ravlo.test"_s, u"Secret12"_s, u"Secret12"_s);
    QSignalSpy opened(f.state.get(), &LoginPageState::provisioningRequested);

    f.state->submit();
    // The end of a failed call shows as the screen becoming idle; provisioningRequested is not
    // sent for it, so there is no signal to wait for.
    QTRY_VERIFY(!f.state->busy());
    QCOMPARE(f.state->error(), wrongCredentials);
    QVERIFY(f.state->registerMode());
    QCOMPARE(pathsOf(f.server), (QList<QByteArray>{registerPath, tokenPath}));

    // The same account again: the cloud refuses it, and no sign-in follows.
    f.server.setReply(registerPath, Reply::json(400, R"({"detail":"Email already registered"})"));
    f.state->submit();
    // Checked before the event loop runs: a submit that passes the form checks removes the old
    // error at once, without waiting for the new answer.
    QVERIFY(f.state->error().isEmpty());
    QTRY_VERIFY(!f.state->busy());
    QCOMPARE(f.state->error(), alreadyRegistered);
    // The list ends with the second registration: after a refusal no token request is made.
    QCOMPARE(pathsOf(f.server), (QList<QByteArray>{registerPath, tokenPath, registerPath}));

    // Switching to sign-in mode and submitting signs in.
    f.server.setReply(tokenPath, tokenGranted());
    // The typed e-mail and password survive the switch, so the next submit needs no new input.
    f.state->switchMode();
    QVERIFY(f.state->error().isEmpty());
    f.state->submit();
    QVERIFY(opened.wait());
    QCOMPARE(pathsOf(f.server).last(), tokenPath);
    // Two requests from the first submit and one from each of the other two: 2 + 1 + 1 = 4.
    QCOMPARE(f.server.requests().size(), 4);
}

// Here the detail is a list of objects with a msg, not a plain string as in the 400 and 401
// answers. The text must still be found and turned into the Arabic message. The password abc gets
// this far because the form does not check its length.
void LoginPageStateTest::serverRefusalIsShownInArabic() {
    Fixture f;
    f.server.setReply(registerPath,
                      Reply::json(422, R"({"detail":[{"msg":"Password must be at least 8 characters"}]})"));
    f.state->switchMode();
    f.fill(u"new@ravlo.test"_s, u"abc"_s, u"abc"_s);

    f.state->submit();
    QTRY_VERIFY(!f.state->busy());
    QCOMPARE(f.state->error(), passwordTooShort);
    // The refused registration must not be followed by a sign-in.
    QCOMPARE(pathsOf(f.server), (QList<QByteArray>{registerPath}));
    QVERIFY(!f.token());
}

void LoginPageStateTest::failureWithoutAnswerShowsItsText() {
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    Reply silent;
    silent.neverAnswer = true;
    server.setReply(tokenPath, silent);
    LoginPageState state(ApiClient::Options{server.baseUrl(), 150ms});
    state.setEmail(u"tech@ravlo.test"_s);
    state.setPassword(u"pw"_s);

    state.submit();
    QTRY_VERIFY(!state.busy());
    // One Arabic sentence, with the platform's own words kept aside in their own direction.
    QVERIFY2(state.error().startsWith(u"لم يرد السيرفر في الوقت المحدد"_s), qPrintable(state.error()));
    QVERIFY2(state.error().contains(u"\u2068(The cloud service did not answer within 0.15 seconds.)\u2069"_s),
             qPrintable(state.error()));
}

// The cloud's error and the field messages are separate. A submit stopped by the form checks adds
// a field message but leaves the last cloud error standing; switching the mode removes that error.
void LoginPageStateTest::errorSurvivesFailedChecksAndGoesWithModeSwitch() {
    Fixture f;
    f.server.setReply(tokenPath, Reply::json(401, R"({"detail":"Incorrect email or password"})"));
    f.fill(u"tech@ravlo.test"_s, u"wrong"_s);
    f.state->submit();
    QTRY_VERIFY(!f.state->busy());
    QCOMPARE(f.state->error(), wrongCredentials);

    f.state->setPassword(QString());
    f.state->submit();
    QCOMPARE(f.state->passwordError(), enterPassword);
    QCOMPARE(f.state->error(), wrongCredentials);
    // Still the one request of the first submit, so the second was stopped by the form.
    QCOMPARE(f.server.requests().size(), 1);

    // Created only now, so it counts just the change made by the mode switch.
    QSignalSpy errorChanges(f.state.get(), &LoginPageState::errorChanged);
    f.state->switchMode();
    QVERIFY(f.state->error().isEmpty());
    QCOMPARE(errorChanges.count(), 1);
}

void LoginPageStateTest::busyRefusesSubmitAndModeSwitchButNotTheEye() {
    Fixture f;
    // The delayed answer keeps the screen busy during the calls below. With an immediate one the
    // order would still hold, but the margin would be gone.
    f.server.setReply(tokenPath, tokenGranted(300ms));
    f.fill(u"tech@ravlo.test"_s, u"pw"_s);
    QSignalSpy opened(f.state.get(), &LoginPageState::provisioningRequested);

    f.state->submit();
    QVERIFY(f.state->busy());
    // Ignored without a trace: at the end there must be one request and one opening, not two.
    f.state->submit();
    f.state->switchMode();
    QVERIFY(!f.state->registerMode());
    // Showing the password affects only the display, so it stays available while a call is
    // running.
    f.state->toggleObscure();
    QVERIFY(!f.state->obscure());
    f.state->toggleObscure();
    QVERIFY(f.state->obscure());

    QVERIFY(opened.wait());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(f.server.requests().size(), 1);
}

void LoginPageStateTest::fieldMessagesWaitForTheNextSubmit() {
    Fixture f;
    f.state->switchMode();
    // The fields are still empty and the mode is create, so the e-mail and the confirmation both
    // get a message.
    f.state->submit();
    QCOMPARE(f.state->emailError(), enterEmail);
    QCOMPARE(f.state->confirmError(), confirmPassword);

    // Typing does not check.
    f.state->setEmail(u"tech@ravlo.test"_s);
    // The old message stays beside a value that would now pass, until the next submit checks it
    // again.
    QCOMPARE(f.state->emailError(), enterEmail);

    // The confirmation field leaves with the mode and comes back clean.
    f.state->switchMode();
    // Only the confirmation's message goes with the mode; the e-mail field is shown in both modes
    // and keeps its own.
    QCOMPARE(f.state->emailError(), enterEmail);
    QVERIFY(f.state->confirmError().isEmpty());
    f.state->switchMode();
    QVERIFY(f.state->confirmError().isEmpty());
}

// Each notification must stand for a real change. Setting an equal value, repeating the same
// messages or clearing an error that is already empty sends no signal.
void LoginPageStateTest::unchangedValuesNotifyNothing() {
    LoginPageState state;
    QSignalSpy emailChanges(&state, &LoginPageState::emailChanged);
    QSignalSpy fieldErrors(&state, &LoginPageState::fieldErrorsChanged);
    QSignalSpy errorChanges(&state, &LoginPageState::errorChanged);

    state.setEmail(u"a"_s);
    state.setEmail(u"a"_s);
    QCOMPARE(emailChanges.count(), 1);

    state.submit(); // password missing
    state.submit(); // the same message again
    // The first submit brings the missing password message and notifies; the second gives the same
    // result and must stay quiet.
    QCOMPARE(fieldErrors.count(), 1);

    state.switchMode(); // no error to clear
    QCOMPARE(errorChanges.count(), 0);
}

// The address can be changed until the first request and is ignored afterwards. This matters
// because the client holding the token is kept between submits, and a later change would send it
// to another server.
void LoginPageStateTest::cloudAddressIsFixedOnceUsed() {
    ScriptedHttpServer first;
    ScriptedHttpServer second;
    QVERIFY(first.listen());
    QVERIFY(second.listen());
    first.setReply(tokenPath, tokenGranted());
    second.setReply(tokenPath, tokenGranted());

    LoginPageState state;
    state.setCloudBaseUrl(first.baseUrl());
    QCOMPARE(state.cloudBaseUrl(), first.baseUrl());
    state.setEmail(u"tech@ravlo.test"_s);
    state.setPassword(u"pw"_s);
    QSignalSpy opened(&state, &LoginPageState::provisioningRequested);
    state.submit();
    QVERIFY(opened.wait());
    state.provisioningClosed();
    QTRY_VERIFY(!state.busy());

    // The call is accepted but has no effect; the old address is still reported, and the next
    // sign-in goes there too.
    state.setCloudBaseUrl(second.baseUrl());
    QCOMPARE(state.cloudBaseUrl(), first.baseUrl());
    state.submit();
    QVERIFY(opened.wait());
    QCOMPARE(first.requests().size(), 2);
    QVERIFY(second.requests().isEmpty());
}

void LoginPageStateTest::screensMadeByTheViewsUseTheAppDefaults() {
    ScriptedHttpServer cloud;
    QVERIFY(cloud.listen());
    cloud.setReply(tokenPath, tokenGranted(1s));
    // A copy, because appDefaults() returns a reference to the shared options that the next line
    // overwrites.
    const ApiClient::Options saved = LoginPageState::appDefaults();
    LoginPageState::appDefaults() = ApiClient::Options{cloud.baseUrl(), 200ms};

    LoginPageState state;
    // Restored right after the state is built. The options were taken at construction, so the test
    // still runs with its own, and other tests find the normal defaults even if a check below
    // fails.
    LoginPageState::appDefaults() = saved;
    QCOMPARE(state.cloudBaseUrl(), cloud.baseUrl());
    state.setEmail(u"tech@ravlo.test"_s);
    state.setPassword(u"pw"_s);
    state.submit();
    // The time limit came from the defaults as well: the slow answer is given up.
    QTRY_VERIFY(!state.busy());
    QCOMPARE(cloud.requests().size(), 1);
    QVERIFY(!state.error().isEmpty());
    QVERIFY(!state.client()->client()->token());

    // Changing the defaults later leaves a screen that exists alone.
    QCOMPARE(LoginPageState().cloudBaseUrl(), QUrl(u"https://cloud.ravlo.example"_s));
    QCOMPARE(state.cloudBaseUrl(), cloud.baseUrl());
}

void LoginPageStateTest::screenDestroyedWhileRequestPending() {
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    // The delay leaves time to delete the screen after the registration has arrived but before it
    // is answered.
    server.setReply(registerPath, Reply::json(201, "{}", 150ms));
    server.setReply(tokenPath, Reply::json(401, R"({"detail":"Incorrect email or password"})"));
    // Held by a plain pointer, since the test deletes it itself in the middle of the call.
    auto *state = new LoginPageState(ApiClient::Options{server.baseUrl(), 5s});
    state->switchMode();
    state->setEmail(u"tech@ravlo.test"_s);
    state->setPassword(u"pw"_s);
    state->setConfirm(u"pw"_s);

    state->submit();
    QSignalSpy received(&server, &ScriptedHttpServer::requestReceived);
    // Without this wait the screen could be deleted before the request was out, which is a
    // different case.
    QVERIFY(received.wait());
    // A weak pointer observes the client without keeping it alive. A shared one would hide the
    // leak this test looks for.
    const std::weak_ptr<ApiClient> client = state->client()->client();
    delete state;

    // The answers arrive for a screen that is gone: the sign-in still runs on
    // the client the call holds, its failure changes nothing, and the call
    // lets go of the client when it ends.
    QTRY_COMPARE(server.requests().size(), 2);
    // Expires only when the last owner lets go, so it proves that the interrupted call has ended
    // and does not hold the client for good.
    QTRY_VERIFY(client.expired());
}

// Here the call is past the network part and waits for provisioningClosed(), which will not come
// any more. Destroying the screen must end that wait too, or the call and its client would stay in
// memory.
void LoginPageStateTest::screenDestroyedWhileProvisioningOpen() {
    Fixture f;
    f.server.setReply(tokenPath, tokenGranted());
    f.fill(u"tech@ravlo.test"_s, u"pw"_s);
    QSignalSpy opened(f.state.get(), &LoginPageState::provisioningRequested);
    f.state->submit();
    QVERIFY(opened.wait());

    const std::weak_ptr<ApiClient> client = f.state->client()->client();
    // Destroys the state while the fixture's server lives on.
    f.state.reset();
    // The waiting sign-in wakes up, finds the screen gone and lets go of the client.
    QTRY_VERIFY(client.expired());
}

// The tests need a QCoreApplication, whose event loop runs the sockets, timers and waits, but no
// GUI.
QTEST_GUILESS_MAIN(LoginPageStateTest)
#include "tst_login_page_state.moc"
