// The netsh runner and the settings page openers against a real child
// program, and what every operation makes of a netsh that cannot be started,
// hangs or floods its output.
#include "process_table.h"
#include "settings_page_recorder.h"
#include "simulated_wifi.h"
#include "task_result.h"
#include "wifi/process_cut_short_error.h"
#include "wifi/process_runner.h"
#include "wifi/process_start_error.h"
#include "wifi/wifi_windows_service.h"
#include "wifi_test_printing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Starts real processes through WifiWindowsService and runProcess and checks what comes back: exit
// code, both output streams, the type and text of an error, and whether a process is left behind.
// Most tests get their service from serviceRunning, aimed at the helper program or at a path that
// leads nowhere; the tests with a hanging netsh use HangingNetsh and the simulator instead.
// runTask waits for a task's value, failureAs for an error of one type.
const QString childProgram = QStringLiteral(RUNNER_CHILD_PATH);

// netsh and the command program are the same executable here, so one helper stands in for both
// runNetsh and the settings page openers. Options not set here keep their defaults.
WifiWindowsService serviceRunning(const QString &program) {
    WifiWindowsService::Options options;
    options.netshProgram = program;
    options.commandProgram = program;
    options.joinCheckInterval = 1ms;
    return WifiWindowsService(options);
}

// How a run is cut short.
enum class Cut { timeLimit, groupStop, blockingTimeLimit };

// The path is absolute, so a search through PATH cannot turn up a real netsh. The same string is
// later looked for in the error text and in the log line.
QString missingProgram() {
    return QDir::temp().filePath(u"ravlo-no-such-program-4f1c/netsh"_s);
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the enum. The macro specialises a Qt template, so it must
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Cut)

class ProcessRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void argumentsArriveWholeWithoutAShell();
    void standardInputIsClosed();
    void largeOutputIsReadToTheEnd();
    void missingProgramFailsNetshAndDisconnect();
    void missingProgramGivesTheFailureValues();
    void hangingNetshIsKilledAtTheLimit();
    void hangingNetshGivesTheFailureValues();
    void cutRunTakesItsChildrenWithIt_data();
    void cutRunTakesItsChildrenWithIt();
    void outputPastTheLimitEndsTheRun_data();
    void outputPastTheLimitEndsTheRun();
    void settingsPagesOpenThroughStart_data();
    void settingsPagesOpenThroughStart();
    void settingsPageWithMissingOpenerIsIgnored();

private:
    // A child that still waits for its standard input would hang the run.
    QTimer m_watchdog;
};

// Qt Test calls this before each test function and each data row, so the 20 seconds count afresh.
// The timer fires only while events are processed; a call that blocks the thread holds it up too.
void ProcessRunnerTest::init() {
    m_watchdog.setSingleShot(true);
    m_watchdog.callOnTimeout([] { qFatal("a runner call did not finish within 20 seconds"); });
    m_watchdog.start(20s);
}

void ProcessRunnerTest::cleanup() {
    m_watchdog.stop();
}

void ProcessRunnerTest::argumentsArriveWholeWithoutAShell() {
    // A shell or careless quoting would split, expand or drop these: inner quotes with a space,
    // shell operators, a variable and backquotes, an empty argument, Arabic text. The last one
    // sets the exit code and is echoed like the others.
    const QStringList arguments{u"name=\"My Net\""_s, u"a;b|c && echo x"_s, u"$HOME `id`"_s, QString(),
                                u"شبكة البيت"_s,      u"--exit=3"_s};
    const ProcessResult result = runTask(serviceRunning(childProgram).runNetsh(arguments));

    QCOMPARE(result.exitCode, 3);
    // The child prints one argument per line, so the empty argument must show up as an empty line.
    QCOMPARE(result.standardOutput, arguments.join(u'\n') + u'\n');
    QCOMPARE(result.standardError, u"stdin bytes: 0\n"_s);
}

void ProcessRunnerTest::standardInputIsClosed() {
    // The child reads its standard input to the end before it prints anything.
    const ProcessResult result = runTask(serviceRunning(childProgram).runNetsh(QStringList{u"wlan"_s}));
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.standardOutput, u"wlan\n"_s);
    QCOMPARE(result.standardError, u"stdin bytes: 0\n"_s);
}

void ProcessRunnerTest::largeOutputIsReadToTheEnd() {
    // Far more than a pipe holds: the runner must keep reading while it waits.
    const ProcessResult result =
        runTask(serviceRunning(childProgram).runNetsh(QStringList{u"--lines=5000"_s}));
    QCOMPARE(result.exitCode, 0);
    // The echoed argument is 12 characters and a line break, then come 5000 lines of 99 x and a
    // line break: 13 + 500,000 = 500,013.
    QCOMPARE(result.standardOutput.size(), qsizetype(u"--lines=5000\n"_s.size() + 5000 * 100));
    QVERIFY(result.standardOutput.endsWith(QString(99, u'x') + u'\n'));
}

void ProcessRunnerTest::missingProgramFailsNetshAndDisconnect() {
    const WifiWindowsService service = serviceRunning(missingProgram());

    const std::optional<ProcessStartError> netshError =
        failureAs<ProcessStartError>(service.runNetsh(QStringList{u"wlan"_s}));
    QVERIFY(netshError);
    QVERIFY2(QString::fromStdString(netshError->what()).contains(missingProgram()), netshError->what());

    // disconnect passes the start error on, unlike the reading operations in the next test, which
    // turn it into a value.
    QVERIFY(failureAs<ProcessStartError>(service.disconnect()));
}

// Operations that answer a question must not throw when netsh cannot start. Each turns the failure
// into its own value: no name, WifiCheck::error, an empty list, an unknown band or false.
void ProcessRunnerTest::missingProgramGivesTheFailureValues() {
    const WifiWindowsService service = serviceRunning(missingProgram());
    QStringList lines;
    const LogCallback log = [&lines](const QString &line) { lines.append(line); };

    QCOMPARE(runTask(service.currentSsid()), std::optional<QString>());
    QCOMPARE(runTask(service.checkWifi()), WifiCheck::error);
    QVERIFY(runTask(service.scanForStrips()).isEmpty());
    QCOMPARE(runTask(service.routerBand(u"Home Net"_s)), RouterBand::unknown);
    QCOMPARE(runTask(service.isConnectedToStrip()), false);

    // The Wi-Fi check fails first, so nothing is tried and nothing logged.
    QVERIFY(!runTask(service.verifyRouter(u"Home Net"_s, u"secret123"_s, log)));
    QVERIFY(lines.isEmpty());

    QCOMPARE(runTask(service.connectToStrip(u"MERAK_TAP_1A2B3C"_s, log)), false);
    // Exactly one line: the Arabic prefix, which says that an error occurred while connecting to
    // Wi-Fi, followed by text that names the program.
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(u"خطأ أثناء الاتصال بالواي فاي: "_s), qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(missingProgram()), qPrintable(lines.first()));
}

// The netsh simulator told to hang in every command it knows.
struct HangingNetsh {
    HangingNetsh() {
        for (const QString &command : {u"show interfaces"_s, u"show networks"_s, u"add profile"_s,
                                       u"delete profile"_s, u"connect"_s, u"disconnect"_s})
            wifi.hangCommand(command, 20s);
    }

    WifiWindowsService service(std::chrono::milliseconds limit = 300ms) const {
        WifiWindowsService::Options options;
        options.netshProgram = SimulatedWifi::program();
        options.joinCheckInterval = 1ms;
        options.temporaryDirectory = wifi.directory();
        // The default limit of 30 seconds lies beyond both the 20 second hang and the 20 second
        // watchdog, so a hang could not be seen being cut without a shorter one.
        options.netshTimeLimit = limit;
        return WifiWindowsService(options);
    }

    SimulatedWifi wifi;
};

void ProcessRunnerTest::hangingNetshIsKilledAtTheLimit() {
    const HangingNetsh netsh;
    QElapsedTimer clock;
    clock.start();

    const std::optional<ProcessCutShortError> error =
        failureAs<ProcessCutShortError>(netsh.service().runNetsh({u"wlan"_s, u"show"_s, u"interfaces"_s}));

    QVERIFY(error);
    QVERIFY2(QString::fromUtf8(error->what()).contains(u"did not finish within 0.3 seconds"_s),
             error->what());
    // The lower bound sits 5 ms under the limit, which allows for timer rounding. The upper bound
    // is far below the 20 second hang, so a run that ends in between was cut and did not finish by
    // itself.
    QVERIFY2(clock.elapsed() >= 295 && clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // Killed, not left running.
    QTRY_VERIFY_WITH_TIMEOUT(!childProcessesRunning(), 2000);
    QVERIFY(failureAs<ProcessCutShortError>(netsh.service().disconnect()));
}

// A hung netsh ends each operation the way a netsh that cannot start does.
void ProcessRunnerTest::hangingNetshGivesTheFailureValues() {
    const HangingNetsh netsh;
    const WifiWindowsService service = netsh.service();
    QStringList lines;
    const LogCallback log = [&lines](const QString &line) { lines.append(line); };

    QCOMPARE(runTask(service.currentSsid()), std::optional<QString>());
    QCOMPARE(runTask(service.checkWifi()), WifiCheck::error);
    QVERIFY(runTask(service.scanForStrips()).isEmpty());
    QCOMPARE(runTask(service.routerBand(u"Home Net"_s)), RouterBand::unknown);
    QCOMPARE(runTask(service.connectToStrip(u"MERAK_TAP_1A2B3C"_s, log)), false);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(u"خطأ أثناء الاتصال بالواي فاي: "_s), qPrintable(lines.first()));
    QTRY_VERIFY_WITH_TIMEOUT(!childProcessesRunning(), 2000);
}

void ProcessRunnerTest::cutRunTakesItsChildrenWithIt_data() {
    QTest::addColumn<Cut>("cut");
    QTest::newRow("past the time limit") << Cut::timeLimit;
    QTest::newRow("stopped through its group") << Cut::groupStop;
    QTest::newRow("past the time limit, waited for without the event loop") << Cut::blockingTimeLimit;
}

// The program starts a child and hangs; cutting the run short ends both.
void ProcessRunnerTest::cutRunTakesItsChildrenWithIt() {
    // The proof that the child has ended comes from the process table; where that cannot be read
    // the test would show nothing.
    if (!processTableReadable())
        QSKIP("cannot look at other processes here");
    QFETCH(Cut, cut);
    QTemporaryDir directory;
    const QString childIdFile = directory.filePath(u"child.txt"_s);
    // The program writes the id of the child it starts into this file. The test has no other way
    // to know that process.
    const QStringList arguments{u"--spawn-and-hang="_s + childIdFile};

    if (cut == Cut::blockingTimeLimit) {
        // Nothing waits for the id file on this path, so 500 ms must be enough for the program to
        // start its child and write the id. The result is dropped; the state of the child
        // afterwards is what counts.
        runProcessBlocking(childProgram, arguments, 500ms);
    } else {
        ProcessLimits limits;
        // For the group stop the limit is moved out of the way, so that stopAll is what ends the
        // run.
        limits.timeLimit = cut == Cut::timeLimit ? 500ms : 20s;
        const auto group = std::make_shared<ProcessGroup>();
        // The program is started by this call, not by the later wait: the group row watches for
        // the id file while the task is merely held.
        QCoro::Task<ProcessResult> run = runProcess(childProgram, arguments, limits, group);
        if (cut == Cut::groupStop) {
            // A stop before the file exists could hit the program before it has a child, and there
            // would be no id to check below.
            QTRY_VERIFY(QFile::exists(childIdFile));
            group->stopAll(2s);
        }
        QVERIFY(failureAs<ProcessCutShortError>(std::move(run)));
    }

    QFile file(childIdFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Text that is not a number becomes 0, which the next check rejects before the id is used.
    const qint64 child = file.readAll().trimmed().toLongLong();
    QVERIFY(child > 0);
    // A failing QTRY_VERIFY returns from the function at once, so the clean-up sits in a guard: a
    // child that outlived the run is still killed.
    const auto killLeftover = qScopeGuard([child] {
        if (processRunning(child))
            killProcess(child);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!processRunning(child), 2000);
}

void ProcessRunnerTest::outputPastTheLimitEndsTheRun_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("accepted");
    // Each line is 100 bytes; the limit is 1 MiB of output.
    QTest::newRow("just under 1 MiB") << 10'000 << true;
    // 10,000 lines are 1,000,000 bytes, and 14 more for the echoed argument stay under 1,048,576.
    // 10,500 lines are 1,050,000 bytes, past the limit by 1,424 even without the echo.
    QTest::newRow("just past 1 MiB") << 10'500 << false;
    QTest::newRow("a flood of 64 MiB") << 640'000 << false;
}

void ProcessRunnerTest::outputPastTheLimitEndsTheRun() {
    QFETCH(int, lines);
    QFETCH(bool, accepted);
    const WifiWindowsService service = serviceRunning(childProgram);
    const QStringList arguments{u"--lines=%1"_s.arg(lines)};

    if (accepted) {
        // Output below the limit must come back whole: 13 + 1 + 1,000,000 = 1,000,014 characters.
        QCOMPARE(runTask(service.runNetsh(arguments)).standardOutput.size(),
                 qsizetype(arguments.first().size() + 1 + lines * 100));
        return;
    }
    const std::optional<ProcessCutShortError> error =
        failureAs<ProcessCutShortError>(service.runNetsh(arguments));
    QVERIFY(error);
    QVERIFY2(QString::fromUtf8(error->what()).contains(u"wrote more than 1048576 bytes"_s), error->what());
    // The child may still have much to write when the limit is reached. It must be gone, not left
    // blocked on a pipe that nobody reads.
    QTRY_VERIFY_WITH_TIMEOUT(!childProcessesRunning(), 2000);
}

void ProcessRunnerTest::settingsPagesOpenThroughStart_data() {
    QTest::addColumn<bool>("location");
    QTest::addColumn<QString>("page");
    QTest::newRow("wi-fi") << false << u"ms-settings:network-wifi"_s;
    QTest::newRow("location") << true << u"ms-settings:privacy-location"_s;
}

void ProcessRunnerTest::settingsPagesOpenThroughStart() {
    QFETCH(bool, location);
    QFETCH(QString, page);
    QTemporaryDir directory;
    const QString record = directory.filePath(u"opened.txt"_s);
    // The child finds the record path in its environment, because its arguments are what the test
    // examines. A process gets its environment when it starts, so this must be set before the
    // opener runs.
    qputenv("RUNNER_CHILD_RECORD", QFile::encodeName(record));

    const WifiWindowsService service = serviceRunning(childProgram);
    QVERIFY(!failureOf(location ? service.openLocationSettings() : service.openWifiSettings()));
    qunsetenv("RUNNER_CHILD_RECORD");

    // The task's end does not prove that the child has written yet, so the file is waited for.
    QTRY_VERIFY(QFile::exists(record));
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // One argument per line: /c, start, an empty one, the page. The start command takes a first
    // quoted argument as a window title; the empty one fills that place so that the page is not
    // mistaken for it.
    QCOMPARE(QString::fromUtf8(file.readAll()), u"/c\nstart\n\n"_s + page + u'\n');
}

// Unlike runNetsh and disconnect, the openers swallow the start error: the task ends normally and
// no page appears.
void ProcessRunnerTest::settingsPageWithMissingOpenerIsIgnored() {
    const WifiWindowsService service = serviceRunning(missingProgram());
    QVERIFY(!failureOf(service.openWifiSettings()));
    QVERIFY(!failureOf(service.openLocationSettings()));
}

// Creates a QCoreApplication without a GUI; the watchdog timer needs its event loop.
QTEST_GUILESS_MAIN(ProcessRunnerTest)
#include "tst_process_runner.moc"
