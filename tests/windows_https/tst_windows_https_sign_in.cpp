// The sign-in screen's state of the Windows build over HTTPS, on Qt's Schannel
// backend under Wine, against the loopback cloud of https_cloud.py: a server
// whose certificate comes from the test authority that only the tier's Wine
// prefix trusts signs in; one whose certificate nobody vouches for is refused
// with the message of a server whose identity is not shown. scripts/test-windows
// runs it and names the two servers in RAVLO_HTTPS_TRUSTED_CLOUD and
// RAVLO_HTTPS_UNTRUSTED_CLOUD.
#include "cloud/api_client_handle.h"
#include "cloud/api_error_text.h"
#include "cloud/transport_errors.h"
#include "login/login_page_state.h"

#include <QSignalSpy>
#include <QSslSocket>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The account https_cloud.py is started with.
const QString email = u"technician@example.com"_s;
const QString password = u"كلمة سر 1"_s;
const QString token = u"https-token"_s;

QUrl cloudNamedBy(const char *variable) {
    return QUrl(qEnvironmentVariable(variable));
}

} // namespace

class WindowsHttpsSignInTest : public QObject {
    Q_OBJECT

private slots:
    void theTlsBackendIsSchannel();
    void signsInThroughTheTrustedAuthority();
    void aCertificateNobodyVouchesForIsRefused();
};

void WindowsHttpsSignInTest::theTlsBackendIsSchannel() {
    QVERIFY(QSslSocket::supportsSsl());
    QCOMPARE(QSslSocket::activeBackend(), u"schannel"_s);
}

void WindowsHttpsSignInTest::signsInThroughTheTrustedAuthority() {
    const QUrl cloud = cloudNamedBy("RAVLO_HTTPS_TRUSTED_CLOUD");
    QVERIFY2(cloud.scheme() == u"https"_s, "RAVLO_HTTPS_TRUSTED_CLOUD names no HTTPS server");
    LoginPageState state(ApiClient::Options{cloud, 20s});
    QSignalSpy signedIn(&state, &LoginPageState::provisioningRequested);
    state.setEmail(email);
    state.setPassword(password);
    state.submit();

    QTRY_VERIFY_WITH_TIMEOUT(signedIn.count() == 1 || !state.busy(), 30'000);
    QVERIFY2(state.error().isEmpty(), qUtf8Printable(state.error()));
    QCOMPARE(signedIn.count(), 1);
    QCOMPARE(state.client()->client()->token(), token);
}

void WindowsHttpsSignInTest::aCertificateNobodyVouchesForIsRefused() {
    const QUrl cloud = cloudNamedBy("RAVLO_HTTPS_UNTRUSTED_CLOUD");
    QVERIFY2(cloud.scheme() == u"https"_s, "RAVLO_HTTPS_UNTRUSTED_CLOUD names no HTTPS server");
    LoginPageState state(ApiClient::Options{cloud, 20s});
    QSignalSpy signedIn(&state, &LoginPageState::provisioningRequested);
    state.setEmail(email);
    state.setPassword(password);
    state.submit();

    QTRY_VERIFY_WITH_TIMEOUT(!state.busy(), 30'000);
    // The sentence of a server whose identity is not shown, not that of a
    // refused or broken connection or of a wrong clock; the platform's words
    // follow it.
    const QString refusal = apiErrorText(NetworkError(NetworkError::Kind::certificateIdentity, {}));
    QVERIFY2(state.error().startsWith(refusal), qUtf8Printable(state.error()));
    QVERIFY(refusal.front().script() == QChar::Script_Arabic);
    QCOMPARE(signedIn.count(), 0);
    QVERIFY(!state.client()->client()->token());
}

QTEST_GUILESS_MAIN(WindowsHttpsSignInTest)
#include "tst_windows_https_sign_in.moc"
