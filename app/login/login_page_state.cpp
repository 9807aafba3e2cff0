/*
 * Holds the sign-in form's state and runs the sign-in as a coroutine. A submit checks the fields,
 * marks the page busy and starts the requests; on success the page asks for the provisioning
 * screen and waits until provisioningClosed is called. The page stays busy through that whole
 * wait, which blocks a second submit and a mode switch. As the page may be destroyed during a
 * wait, the coroutine checks for that before touching it again.
 */
#include "login_page_state.h"

#include "build_settings.h"
#include "cloud/api_client_handle.h"
#include "cloud/api_error_text.h"
#include "login_form_check.h"

#include <QPointer>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace {

ApiClient::Options withBaseUrl(ApiClient::Options cloud) {
    if (cloud.baseUrl.isEmpty())
        cloud.baseUrl = QUrl(QString::fromUtf8(BuildSettings::cloudBaseUrl));
    return cloud;
}

} // namespace

ApiClient::Options &LoginPageState::appDefaults() {
    // One shared instance. A page copies it when constructed, so a later change affects only pages
    // made afterwards.
    static ApiClient::Options defaults;
    return defaults;
}

LoginPageState::LoginPageState(QObject *parent)
    : LoginPageState(appDefaults(), parent) {}

// m_client is built from m_cloud, so m_cloud must be declared first: members are initialised in
// declaration order.
LoginPageState::LoginPageState(ApiClient::Options cloud, QObject *parent)
    : QObject(parent)
    , m_cloud(withBaseUrl(std::move(cloud)))
    , m_client(new ApiClientHandle(std::make_shared<ApiClient>(m_cloud), this)) {}

LoginPageState::~LoginPageState() {
    // A sign-in waiting for the provisioning screen to close wakes up, finds
    // this screen gone and ends.
    completeAndForget(m_provisioningOpen, {});
}

void LoginPageState::setEmail(const QString &email) {
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void LoginPageState::setPassword(const QString &password) {
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged();
}

void LoginPageState::setConfirm(const QString &confirm) {
    if (m_confirm == confirm)
        return;
    m_confirm = confirm;
    emit confirmChanged();
}

QString LoginPageState::submitLabel() const {
    return m_registerMode ? u"إنشاء الحساب"_s : u"تسجيل الدخول"_s;
}

QString LoginPageState::modeSwitchLabel() const {
    return m_registerMode ? u"لديك حساب بالفعل؟ سجّل الدخول"_s : u"ليس لديك حساب؟ أنشئ حسابًا جديدًا"_s;
}

QString LoginPageState::versionLine() const {
    return u"الإصدار "_s + QString::fromUtf8(BuildSettings::applicationVersion);
}

void LoginPageState::setCloudBaseUrl(const QUrl &url) {
    if (m_cloud.baseUrl == url)
        return;
    // Set by the first submit that passes the form check, so a failed check still leaves the
    // address changeable.
    if (m_clientUsed) {
        qWarning() << "LoginPageState: the cloud address cannot change after the first request";
        return;
    }
    // The time limit carries over, and an empty address falls back to the built-in one.
    m_cloud = withBaseUrl(ApiClient::Options{url, m_cloud.timeLimit});
    m_client->setClient(std::make_shared<ApiClient>(m_cloud));
    emit cloudBaseUrlChanged();
}

void LoginPageState::submit() {
    if (m_busy)
        return;
    const LoginFormErrors errors = checkLoginForm(m_email, m_password, m_confirm, m_registerMode);
    setFieldErrors(errors.email, errors.password, errors.confirm);
    if (errors.any())
        return;
    m_clientUsed = true;
    setBusy(true);
    setError({});
    // Nobody awaits the task: the coroutine starts at once and runs on by itself. The busy flag
    // must therefore be set before this call.
    _submit(m_registerMode, m_email.trimmed(), m_password);
}

void LoginPageState::toggleObscure() {
    m_obscure = !m_obscure;
    emit obscureChanged();
}

void LoginPageState::switchMode() {
    if (m_busy)
        return;
    m_registerMode = !m_registerMode;
    emit registerModeChanged();
    setError({});
    // The confirmation field is rebuilt when it shows again, without a message.
    setFieldErrors(m_emailError, m_passwordError, {});
}

void LoginPageState::provisioningClosed() {
    completeAndForget(m_provisioningOpen, {});
}

// The texts are taken by value, because the coroutine outlives the caller's arguments once it
// suspends.
QCoro::Task<> LoginPageState::_submit(bool createAccount, QString email, QString password) {
    QPointer<LoginPageState> self(this);
    try {
        // The frame keeps the client: a call resumed after the screen is gone
        // still has it.
        const std::shared_ptr<ApiClient> cloud = m_client->client();
        // The exception is kept rather than handled in the catch, so one check that the page still
        // exists covers both success and failure.
        std::exception_ptr failure;
        try {
            if (createAccount)
                co_await cloud->register_(email, password);
            // Runs in both modes: a new account is signed in right after it is created, and a
            // failed registration skips this.
            co_await cloud->login(email, password);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure) {
            // The message is set first, so a handler of busyChanged already finds it.
            setError(apiErrorText(failure));
            setBusy(false);
            co_return;
        }
        m_client->setAccountEmail(email);

        const OneShot<> closed;
        // Stored before the signal goes out, so a provisioningClosed call made by one of its
        // handlers already finds this wait. The coroutine awaits its own copy, which remains even
        // if the page is destroyed.
        m_provisioningOpen = closed;
        emit provisioningRequested();
        co_await closed;
        if (!self)
            co_return;
        setBusy(false);
    } catch (...) {
        // Caught here because the task is not awaited, so no caller would see the exception.
        // Clearing busy makes the form usable again.
        qWarning() << "LoginPageState: sign-in ended by an unexpected failure";
        if (self)
            setBusy(false);
    }
}

void LoginPageState::setBusy(bool busy) {
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void LoginPageState::setError(const QString &error) {
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

void LoginPageState::setFieldErrors(const QString &email, const QString &password, const QString &confirm) {
    // The three messages share one signal, sent once after all are set and only when at least one
    // differs.
    if (m_emailError == email && m_passwordError == password && m_confirmError == confirm)
        return;
    m_emailError = email;
    m_passwordError = password;
    m_confirmError = confirm;
    emit fieldErrorsChanged();
}
