// The simulated cloud, spoken to by the real cloud client.
#include "cloud/api_client.h"
#include "cloud/api_error_text.h"
#include "cloud/api_exception.h"
#include "cloud/transport_errors.h"
#include "cloud_simulator.h"
#include "task_result.h"

#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString email = u"tech@ravlo.test"_s;
// Meets all four password rules, with ten characters, both cases and digits, so the tests that
// register an account with it get past that step.
const QString password = u"Strip2024x"_s;

} // namespace

class CloudSimulatorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void registrationEnforcesThePasswordRules_data();
    void registrationEnforcesThePasswordRules();
    void signInNeedsTheRightPassword();
    void claimAnswers404UntilTheStripIsOnline();
    void stripClaimedByAnotherAccountIs409();
    void claimWithoutTokenIs401();
    void switchesForceStatusAndSlowness();

private:
    // Each call makes a new client without a token, so two of them can act as two accounts. The
    // address is read here, so init must have started m_cloud by then.
    ApiClient client(std::chrono::milliseconds limit = 5s) const {
        return ApiClient(ApiClient::Options{m_cloud->baseUrl(), limit});
    }

    // Replaced by init before each test and each data row, so accounts, claims and switches do not
    // carry over.
    std::unique_ptr<CloudSimulator> m_cloud;
};

void CloudSimulatorTest::init() {
    m_cloud = std::make_unique<CloudSimulator>();
    QVERIFY(m_cloud->listen());
}

void CloudSimulatorTest::registrationEnforcesThePasswordRules_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // Each refused password breaks one rule and keeps the others: "Ab1" has both cases and a digit
    // but is too short, while "ABCDEFG1" has exactly eight characters and lacks only a lower-case
    // letter.
    QTest::newRow("short") << u"Ab1"_s << u"كلمة المرور يجب ألا تقل عن 8 أحرف"_s;
    QTest::newRow("no lower case") << u"ABCDEFG1"_s << u"كلمة المرور تحتاج حرفًا صغيرًا (a-z)"_s;
    QTest::newRow("no upper case") << u"abcdefg1"_s << u"كلمة المرور تحتاج حرفًا كبيرًا (A-Z)"_s;
    QTest::newRow("no digit") << u"Abcdefgh"_s << u"كلمة المرور تحتاج رقمًا (0-9)"_s;
    QTest::newRow("accepted") << password << QString();
}

void CloudSimulatorTest::registrationEnforcesThePasswordRules() {
    QFETCH(QString, password);
    QFETCH(QString, message);
    ApiClient api = client();
    // The fetched password hides the constant of the same name. A null failure means the
    // registration was taken and gives the empty text that the accepted row expects.
    const std::exception_ptr failure = failureOf(api.register_(email, password));
    QCOMPARE(failure ? apiErrorText(failure) : QString(), message);
}

void CloudSimulatorTest::signInNeedsTheRightPassword() {
    ApiClient api = client();
    runTask(api.register_(email, password));
    const auto again = failureAs<ApiException>(api.register_(email, password));
    QVERIFY(again);
    QCOMPARE(apiErrorText(*again), u"هذا البريد مسجّل بالفعل — سجّل الدخول بدلًا منه"_s);

    const auto wrong = failureAs<ApiException>(api.login(email, u"Wrong2024x"_s));
    QVERIFY(wrong);
    QCOMPARE(wrong->statusCode, 401);
    QCOMPARE(apiErrorText(*wrong), u"البريد الإلكتروني أو كلمة المرور غير صحيحة"_s);
    QVERIFY(!api.token());

    runTask(api.login(u"  TECH@ravlo.test"_s.trimmed(), password));
    QVERIFY(api.token());
}

void CloudSimulatorTest::claimAnswers404UntilTheStripIsOnline() {
    ApiClient api = client();
    runTask(api.register_(email, password));
    runTask(api.login(email, password));

    const auto early = failureAs<ApiException>(api.claimByMac(u"1A2B3C"_s));
    QVERIFY(early);
    QCOMPARE(early->statusCode, 404);

    m_cloud->accounts().setOnline(u"1A2B3C"_s, true);
    const QJsonObject answer = runTask(api.claimByMac(u"1A2B3C"_s));
    QCOMPARE(answer.value(u"online"_s), QJsonValue(true));
    // Claimed in upper case and looked up in lower case: both must mean the same strip.
    QCOMPARE(m_cloud->accounts().ownerOf(u"1a2b3c"_s), std::optional(email));

    const auto claims = m_cloud->claims();
    // The refused early claim is recorded too, so there are two entries, the newest last.
    QCOMPARE(claims.size(), 2);
    QCOMPARE(claims.last().serial, u"1A2B3C"_s);
    QCOMPARE(claims.last().authorization, "Bearer " + api.token()->toUtf8());
}

void CloudSimulatorTest::stripClaimedByAnotherAccountIs409() {
    ApiClient first = client();
    runTask(first.register_(email, password));
    runTask(first.login(email, password));
    m_cloud->accounts().setOnline(u"ABCDEF"_s, true);
    runTask(first.claimByMac(u"ABCDEF"_s));

    ApiClient second = client();
    runTask(second.register_(u"other@ravlo.test"_s, password));
    runTask(second.login(u"other@ravlo.test"_s, password));
    const auto taken = failureAs<ApiException>(second.claimByMac(u"ABCDEF"_s));
    QVERIFY(taken);
    QCOMPARE(taken->statusCode, 409);
    QCOMPARE(apiErrorText(*taken), u"هذا المشترك مرتبط بحساب آخر بالفعل"_s);
}

void CloudSimulatorTest::claimWithoutTokenIs401() {
    ApiClient api = client();
    // The strip was never set online either, so 401 instead of 404 shows that the missing token
    // decides first.
    const auto refused = failureAs<ApiException>(api.claimByMac(u"ABCDEF"_s));
    QVERIFY(refused);
    QCOMPARE(refused->message, u"http_401"_s);
}

void CloudSimulatorTest::switchesForceStatusAndSlowness() {
    ApiClient api = client(300ms);
    for (const int status : {500, 429, 401}) {
        m_cloud->setForcedStatus(status);
        const auto forced = failureAs<ApiException>(api.claimByMac(u"ABCDEF"_s));
        QVERIFY(forced);
        QCOMPARE(forced->statusCode, status);
    }
    // Zero ends the forcing, so only the delay acts: an answer after 1 s misses the client's 300
    // ms limit, and the login fails with a NetworkError instead of a status.
    m_cloud->setForcedStatus(0);
    m_cloud->setAnswerDelay(1s);
    QVERIFY(failureAs<NetworkError>(api.login(email, password)));
}

QTEST_GUILESS_MAIN(CloudSimulatorTest)
#include "tst_cloud_simulator.moc"
