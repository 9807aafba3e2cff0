// What a join leaves on the PC when its program is killed in the middle of
// it: a real driver program joins a router through the netsh simulator, is
// killed while one netsh run hangs, and the next start, in this process,
// finds the record and undoes what is left. A running instance keeps what it
// has recorded.
#include "simulated_wifi.h"
#include "task_result.h"
#include "wifi/join_cleanups.h"
#include "wifi/left_behind_cleanup.h"
#include "wifi/process_identity.h"
#include "wifi/router_stay.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString routerSsid = u"Home Net"_s;
const QString routerPassphrase = u"secret-phrase-77"_s;
const QString otherSsid = u"Office"_s;
const QString otherPassphrase = u"office-phrase-1"_s;
// How long the netsh run the driver is killed in hangs; it outlives the driver.
constexpr auto killedRunHang = 3s;

// A simulated PC with the customer's router and another network in range, a
// record of what joins leave behind, and a driver program that verifies the
// router in a process of its own.
class KilledJoin {
public:
    KilledJoin() {
        wifi.addNetwork(routerSsid, routerPassphrase, {6});
        wifi.addNetwork(otherSsid, otherPassphrase, {1});
        wifi.setReadingsUntilJoined(0);
    }

    ~KilledJoin() {
        if (driver.state() != QProcess::NotRunning) {
            driver.kill();
            driver.waitForFinished();
        }
    }

    QString recordPath() const { return QDir(wifi.directory()).filePath(u"left_behind.json"_s); }

    WifiWindowsService::Options options() const {
        WifiWindowsService::Options options;
        options.netshProgram = SimulatedWifi::program();
        options.leftBehindRecordPath = recordPath();
        options.temporaryDirectory = wifi.directory();
        options.joinCheckInterval = 10ms;
        return options;
    }

    // Verifies the router; with `staying`, stays on it as for the claims.
    bool startDriver(bool staying = false) {
        driver.setProgram(QStringLiteral(JOIN_DRIVER_PATH));
        QStringList arguments{SimulatedWifi::program(), recordPath(), wifi.directory(), routerSsid,
                              routerPassphrase};
        if (staying)
            arguments << u"stay"_s;
        driver.setArguments(arguments);
        // Not this test's own output: the netsh runs the driver leaves
        // behind when it is killed would hold that open until they end.
        driver.setStandardOutputFile(QProcess::nullDevice());
        driver.setStandardErrorFile(QProcess::nullDevice());
        driver.start();
        return driver.waitForStarted();
    }

    // Once the driver's netsh run of the given command has begun.
    bool driverHasRun(const QStringList &commandWords) const {
        for (const QStringList &invocation : wifi.invocations()) {
            if (invocation.mid(0, commandWords.size()) == commandWords)
                return true;
        }
        return false;
    }

    void killDriver() {
        driver.kill();
        driver.waitForFinished();
    }

    QStringList profileDocuments() const {
        return QDir(wifi.directory()).entryList({u"ravlo_*.xml"_s}, QDir::Files);
    }

    QByteArray recordBytes() const {
        QFile file(recordPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    SimulatedWifi wifi;
    QProcess driver;
};

QStringList wordsOf(const QString &command) {
    return (u"wlan "_s + command).split(u' ');
}

// Whether the PC was told to leave its network after the given invocation.
bool disconnectedAfter(const QList<QStringList> &invocations, qsizetype from) {
    for (qsizetype index = from; index < invocations.size(); ++index) {
        if (invocations.at(index) == wordsOf(u"disconnect"_s))
            return true;
    }
    return false;
}

} // namespace

class LeftBehindTest : public QObject {
    Q_OBJECT

private slots:
    void killedJoinIsUndoneBeforeTheNextVerification_data();
    void killedJoinIsUndoneBeforeTheNextVerification();
    void startOfTheProgramUndoesAKilledJoin();
    void killedWhileOnTheRouterForTheClaims();
    void leftStayLeavesNothingRecorded();
    void screenClosedWhileAStayIsLeft();
    void runningInstanceKeepsWhatItRecorded();
    void whatWasLeftIsTakenOverOnce();
    void aCleanUpWaitsForTheOneBeforeIt();
    void processesAreToldApartByTheirStart();
};

void LeftBehindTest::killedJoinIsUndoneBeforeTheNextVerification_data() {
    QTest::addColumn<QString>("hungCommand");
    QTest::addColumn<bool>("documentLeft");
    QTest::addColumn<bool>("onRouterWhenKilled");
    QTest::addColumn<QString>("networkAtRestart"); // empty: as the killed program left it
    QTest::addColumn<bool>("leavesTheNetwork");
    // The next join stays on the other network as for the claims, instead of verifying it.
    QTest::addColumn<bool>("nextStays");

    QTest::newRow("killed while adding the profile")
        << u"add profile"_s << true << false << QString() << false << false;
    QTest::newRow("killed while joining, still on the router")
        << u"connect"_s << false << true << QString() << true << false;
    QTest::newRow("killed while joining, the PC since on another network")
        << u"connect"_s << false << true << otherSsid << false << false;
    QTest::newRow("killed while joining, the next join a stay for the claims")
        << u"connect"_s << false << true << QString() << true << true;
}

void LeftBehindTest::killedJoinIsUndoneBeforeTheNextVerification() {
    QFETCH(QString, hungCommand);
    QFETCH(bool, documentLeft);
    QFETCH(bool, onRouterWhenKilled);
    QFETCH(QString, networkAtRestart);
    QFETCH(bool, leavesTheNetwork);
    QFETCH(bool, nextStays);

    KilledJoin join;
    join.wifi.hangCommand(hungCommand, killedRunHang);
    QVERIFY(join.startDriver());
    QTRY_VERIFY_WITH_TIMEOUT(join.driverHasRun(wordsOf(hungCommand)), 10000);
    join.killDriver();

    // What the killed program leaves: the profile with its pass phrase, its
    // document, the PC perhaps on the router; the record names them without
    // the pass phrase.
    QCOMPARE(join.wifi.profileNames(), QStringList{routerSsid});
    QCOMPARE(join.profileDocuments().size(), documentLeft ? 1 : 0);
    QCOMPARE(join.wifi.joined(), onRouterWhenKilled ? routerSsid : QString());
    QVERIFY(join.recordBytes().contains(routerSsid.toUtf8()));
    QVERIFY(!join.recordBytes().contains(routerPassphrase.toUtf8()));

    join.wifi.set(u"hangs"_s, QJsonObject());
    if (!networkAtRestart.isEmpty())
        join.wifi.setJoined(networkAtRestart);
    const qsizetype killedAt = join.wifi.invocations().size();
    QStringList log;
    const LogCallback logged = [&log](const QString &line) { log.append(line); };
    const WifiWindowsService wifi(join.options());
    if (nextStays) {
        const std::shared_ptr<RouterStay> stay =
            runTask(wifi.stayOnRouter(otherSsid, otherPassphrase, logged));
        QVERIFY(stay && stay->joined());
        QVERIFY(runTask(stay->leave()));
    } else {
        const std::optional<RouterVerifyResult> verified =
            runTask(wifi.verifyRouter(otherSsid, otherPassphrase, logged));
        QVERIFY(verified && verified->connected);
    }
    QVERIFY(!log.isEmpty());
    QVERIFY2(log.first().startsWith(u"أُزيل ما تركه تشغيل سابق توقف فجأة: "_s), qPrintable(log.first()));
    QVERIFY2(log.first().contains(u"ملف اتصال \u2068"_s + routerSsid + u"\u2069"_s), qPrintable(log.first()));
    QVERIFY(!join.wifi.profileNames().contains(routerSsid));
    QCOMPARE(join.profileDocuments(), QStringList());
    QCOMPARE(LeftBehindRecord(join.recordPath()).entries().size(), 0);
    // The verification of the other network leaves Wi-Fi itself, later: the
    // clean-up's own disconnect comes before that network's profile is added.
    const QList<QStringList> invocations = join.wifi.invocations();
    qsizetype otherAdded = killedAt;
    while (otherAdded < invocations.size() &&
           invocations.at(otherAdded).mid(0, 3) != wordsOf(u"add profile"_s))
        ++otherAdded;
    QCOMPARE(disconnectedAfter(invocations.mid(0, otherAdded), killedAt), leavesTheNetwork);
}

void LeftBehindTest::startOfTheProgramUndoesAKilledJoin() {
    KilledJoin join;
    join.wifi.hangCommand(u"add profile"_s, killedRunHang);
    QVERIFY(join.startDriver());
    QTRY_VERIFY_WITH_TIMEOUT(join.driverHasRun(wordsOf(u"add profile"_s)), 10000);
    join.killDriver();
    join.wifi.set(u"hangs"_s, QJsonObject());
    QCOMPARE(join.wifi.profileNames(), QStringList{routerSsid});

    QTest::ignoreMessage(
        QtInfoMsg,
        QRegularExpression(u"removed what an earlier run .* left behind: profiles \\[Home Net\\], 1 "_s));
    startCleaningUpLeftBehind(join.options());

    QTRY_VERIFY_WITH_TIMEOUT(LeftBehindRecord(join.recordPath()).entries().isEmpty(), 10000);
    QCOMPARE(join.wifi.profileNames(), QStringList());
    QCOMPARE(join.profileDocuments(), QStringList());
}

// A program killed while it keeps the PC on the customer's router for the
// claims, long after the join itself: the next start finds the stay in the
// record and leaves the router and removes its profile.
void LeftBehindTest::killedWhileOnTheRouterForTheClaims() {
    KilledJoin join;
    QVERIFY(join.startDriver(true));
    QTRY_COMPARE_WITH_TIMEOUT(join.wifi.joined(), routerSsid, 10000);
    // However long the stay lasts, it stays recorded.
    QTest::qWait(300);
    QVERIFY(join.recordBytes().contains(routerSsid.toUtf8()));
    join.killDriver();
    QCOMPARE(join.wifi.profileNames(), QStringList{routerSsid});
    QCOMPARE(join.wifi.joined(), routerSsid);
    QVERIFY(!join.recordBytes().contains(routerPassphrase.toUtf8()));

    const qsizetype killedAt = join.wifi.invocations().size();
    QTest::ignoreMessage(
        QtInfoMsg,
        QRegularExpression(u"removed what an earlier run .* left behind: profiles \\[Home Net\\]"_s));
    startCleaningUpLeftBehind(join.options());

    QTRY_VERIFY_WITH_TIMEOUT(LeftBehindRecord(join.recordPath()).entries().isEmpty(), 10000);
    QCOMPARE(join.wifi.profileNames(), QStringList());
    QCOMPARE(join.wifi.joined(), QString());
    QVERIFY(disconnectedAfter(join.wifi.invocations(), killedAt));
    QCOMPARE(join.profileDocuments(), QStringList());
}

// A stay its holder leaves takes its entry out of the record: the next start
// finds nothing to undo.
void LeftBehindTest::leftStayLeavesNothingRecorded() {
    KilledJoin join;
    const WifiWindowsService wifi(join.options());
    const std::shared_ptr<RouterStay> stay = runTask(wifi.stayOnRouter(routerSsid, routerPassphrase, {}));
    QVERIFY(stay && stay->joined());
    QCOMPARE(LeftBehindRecord(join.recordPath()).entries().size(), 1);

    QVERIFY(runTask(stay->leave()));
    QCOMPARE(LeftBehindRecord(join.recordPath()).entries().size(), 0);
    QCOMPARE(join.wifi.profileNames(), QStringList());
    QCOMPARE(join.wifi.joined(), QString());
}

// The screen goes while its stay is being left: the clean-up takes the stay
// over and removes the profile, the stay does not run the removal a second
// time, and nothing of the process touches the Wi-Fi once the joins are idle.
void LeftBehindTest::screenClosedWhileAStayIsLeft() {
    KilledJoin join;
    const WifiWindowsService wifi(join.options());
    std::shared_ptr<RouterStay> stay = runTask(wifi.stayOnRouter(routerSsid, routerPassphrase, {}));
    QVERIFY(stay && stay->joined());
    QVERIFY(!JoinCleanups::idle());

    join.wifi.hangCommand(u"disconnect"_s, 300ms);
    const qsizetype leftAt = join.wifi.invocations().size();
    std::optional<bool> left;
    [](std::shared_ptr<RouterStay> stay, std::optional<bool> &left) -> QCoro::Task<> {
        left = co_await stay->leave();
    }(stay, left);
    stay.reset();
    QTRY_VERIFY_WITH_TIMEOUT(join.driverHasRun(wordsOf(u"disconnect"_s)), 10000);
    wifi.cleanUpJoins();

    QTRY_VERIFY_WITH_TIMEOUT(JoinCleanups::idle(), 10000);
    QCOMPARE(left, std::optional(true));
    const QList<QStringList> runs = join.wifi.invocations().mid(leftAt);
    const QStringList removal{u"wlan"_s, u"delete"_s, u"profile"_s, u"name=\"Home Net\""_s};
    QCOMPARE(std::count(runs.begin(), runs.end(), removal), 1);
    QCOMPARE(join.wifi.profileNames(), QStringList());
    QCOMPARE(join.wifi.joined(), QString());
    QCOMPARE(LeftBehindRecord(join.recordPath()).entries().size(), 0);
    // Idle means done: no run comes after.
    const qsizetype runsWhenIdle = join.wifi.invocations().size();
    QTest::qWait(200);
    QCOMPARE(join.wifi.invocations().size(), runsWhenIdle);
}

// Two instances at once: the other one's join is under way, not left behind.
void LeftBehindTest::runningInstanceKeepsWhatItRecorded() {
    KilledJoin join;
    join.wifi.hangCommand(u"add profile"_s, 1500ms);
    QVERIFY(join.startDriver());
    QTRY_VERIFY_WITH_TIMEOUT(join.driverHasRun(wordsOf(u"add profile"_s)), 10000);

    QCOMPARE(runTask(cleanUpLeftBehind(join.options())), QList<LeftBehind>());
    QCOMPARE(join.wifi.profileNames(), QStringList{routerSsid});
    QVERIFY(!LeftBehindRecord(join.recordPath()).entries().isEmpty());

    // Once the join's own clean-up has run, its entries are gone.
    QVERIFY(join.driver.waitForFinished(20000));
    QCOMPARE(join.driver.exitCode(), 0);
    QCOMPARE(LeftBehindRecord(join.recordPath()).entries().size(), 0);
    QCOMPARE(join.wifi.profileNames(), QStringList());
}

// Two instances starting at once do not both undo the same entries: the
// first takes them over, and to the second they belong to a running process.
void LeftBehindTest::whatWasLeftIsTakenOverOnce() {
    KilledJoin join;
    join.wifi.hangCommand(u"add profile"_s, killedRunHang);
    QVERIFY(join.startDriver());
    QTRY_VERIFY_WITH_TIMEOUT(join.driverHasRun(wordsOf(u"add profile"_s)), 10000);
    join.killDriver();

    LeftBehindRecord record(join.recordPath());
    const QList<LeftBehindRecord::Entry> taken = record.takeOverOrphans();
    QCOMPARE(taken.size(), 2);
    for (const LeftBehindRecord::Entry &entry : taken)
        QCOMPARE(entry.owner, currentProcessIdentity());
    QCOMPARE(record.takeOverOrphans().size(), 0);
    QCOMPARE(record.entries().size(), 2);
}

// A verification that begins while the clean-up at the start still removes a
// profile waits for it: that removal could otherwise hit the new join.
void LeftBehindTest::aCleanUpWaitsForTheOneBeforeIt() {
    KilledJoin join;
    join.wifi.hangCommand(u"add profile"_s, killedRunHang);
    QVERIFY(join.startDriver());
    QTRY_VERIFY_WITH_TIMEOUT(join.driverHasRun(wordsOf(u"add profile"_s)), 10000);
    join.killDriver();
    join.wifi.set(u"hangs"_s, QJsonObject{{u"delete profile"_s, 500}});

    QCoro::Task<QList<LeftBehind>> first = cleanUpLeftBehind(join.options());
    // Nothing is left for the second one, but it ends only after the first.
    QCOMPARE(runTask(cleanUpLeftBehind(join.options())), QList<LeftBehind>());
    QCOMPARE(LeftBehindRecord(join.recordPath()).entries().size(), 0);
    QCOMPARE(join.wifi.profileNames(), QStringList());
    QCOMPARE(runTask(std::move(first)).size(), 2);
}

void LeftBehindTest::processesAreToldApartByTheirStart() {
    const ProcessIdentity self = currentProcessIdentity();
    QCOMPARE(self.id, QCoreApplication::applicationPid());
    QVERIFY(isRunning(self));
    // A later process under the same id is another one.
    QVERIFY(!isRunning(ProcessIdentity{self.id, self.started + 1}));

    // The driver, held up in its first netsh run, then killed.
    KilledJoin join;
    join.wifi.hangCommand(u"show interfaces"_s, killedRunHang);
    QVERIFY(join.startDriver());
    const std::optional<ProcessIdentity> driver = runningProcessIdentity(join.driver.processId());
    QVERIFY(driver);
    QVERIFY(isRunning(*driver));
    join.killDriver();
    QVERIFY(!isRunning(*driver));
}

QTEST_GUILESS_MAIN(LeftBehindTest)
#include "tst_left_behind.moc"
