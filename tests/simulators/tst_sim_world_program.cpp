// The ravlo-sim-world program: it prints where the world's parts listen and
// writes the same as a JSON file, the parts answer as described (also to
// netsh simulator runs started with the printed environment), it carries out
// the commands typed on its input, and it stops cleanly, removing its files,
// on SIGINT, SIGTERM and the end of its input.
#include "demo_world.h"
#include "simulator_test_helpers.h"
#include "wifi/wifi_windows_service.h"
#include "wifi_test_printing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <csignal>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Picks the way describesTheWorldAndStopsCleanly ends the process. Each data row pairs a value
// with the reason the program must then print.
enum class StopBy { interrupt, terminate, endOfInput };

// What follows this label on its line is the path of the JSON file. refusesWhatItCannotRun spells
// the same text out as a byte string, so the two must change together.
const QString descriptionLabel = u"world description: "_s;

// The macro comes from the build and must expand to a plain string literal, because QStringLiteral
// works on nothing else.
QString program() {
    return QStringLiteral(RAVLO_SIM_WORLD_PROGRAM);
}

// Reads standard output until the description line, or gives up.
QString descriptionPath(QProcess &process, QByteArray &printed) {
    // The 10 seconds start again with each piece of output, so they limit silence and not the
    // whole wait. A program that exits early ends the loop too.
    while (process.waitForReadyRead(10'000)) {
        printed += process.readAllStandardOutput();
        // All the text so far is searched again, not just the newest piece, so a label split
        // between two reads is still found.
        for (const QByteArray &line : printed.split('\n')) {
            const QString text = QString::fromLocal8Bit(line);
            if (text.startsWith(descriptionLabel))
                return text.mid(descriptionLabel.size()).trimmed();
        }
    }
    // An empty path cannot be opened by readJson, so startWorld then returns an empty object.
    return QString();
}

// A file that cannot be opened and text that is no JSON object both give an empty object, which
// the tests take as a world that did not start.
QJsonObject readJson(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

// Tests that need a running world call startWorld, which fills the three members below;
// wifiService and printed rely on them. The cleanup after every data row ends the process, so no
// row sees the world of another.
class SimWorldProgramTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void describesTheWorldAndStopsCleanly_data();
    void describesTheWorldAndStopsCleanly();
    void theGatesFollowNetshRunsOfOtherPrograms();
    void aTypedResetBringsAProvisionedStripBack();
    void thePcReturnsToItsUsualNetworkUnlessThereIsNone_data();
    void thePcReturnsToItsUsualNetworkUnlessThereIsNone();
    void speaksTheNetshLanguageChosen_data();
    void speaksTheNetshLanguageChosen();
    void refusesWhatItCannotRun_data();
    void refusesWhatItCannotRun();

private:
    // Starts the program and waits for its description; empty when none came.
    QJsonObject startWorld(const QStringList &arguments = QStringList());
    // The app's Wi-Fi service on the program's world, as a program of its own would use it.
    WifiWindowsService wifiService(const QJsonObject &description) const;
    // Waits until the program has printed the text.
    bool printed(const QByteArray &text);

    // Null until startWorld runs, and it stays null in refusesWhatItCannotRun, which is why
    // cleanup checks it.
    std::unique_ptr<QProcess> m_process;
    // Output gathered by descriptionPath and printed(), kept from the start of the process.
    // Failure messages show it.
    QByteArray m_printed;
    // Its directory belongs to the world and disappears when the program stops; wifiService also
    // uses it for temporary files.
    QString m_descriptionPath;
};

// A failed QVERIFY or QCOMPARE leaves the test function at once, so a process still running is
// ended here and not in the tests.
void SimWorldProgramTest::cleanup() {
    // Asked to stop, the world removes its directory; killed, it could not.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(10'000)) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }
    m_process.reset();
    m_printed.clear();
    // wifiService sets these in the test's own process, where they would outlive the world they
    // point to. It sets whatever names the description lists, while the names here are fixed, so a
    // variable added there needs a line here.
    qunsetenv("RAVLO_WIFI_SIM_STATE");
    qunsetenv("RAVLO_WIFI_SIM_NOTIFY");
}

QJsonObject SimWorldProgramTest::startWorld(const QStringList &arguments) {
    m_process = std::make_unique<QProcess>();
    m_process->start(program(), arguments);
    if (!m_process->waitForStarted())
        return QJsonObject();
    // The file is read only after the program has announced its path.
    m_descriptionPath = descriptionPath(*m_process, m_printed);
    return readJson(m_descriptionPath);
}

void SimWorldProgramTest::describesTheWorldAndStopsCleanly_data() {
    QTest::addColumn<StopBy>("stopBy");
    QTest::addColumn<QString>("reason");
    QTest::newRow("SIGINT") << StopBy::interrupt << u"stopping (SIGINT)"_s;
    QTest::newRow("SIGTERM") << StopBy::terminate << u"stopping (SIGTERM)"_s;
    QTest::newRow("end of standard input") << StopBy::endOfInput << u"stopping (end of standard input)"_s;
}

void SimWorldProgramTest::describesTheWorldAndStopsCleanly() {
    QFETCH(StopBy, stopBy);
    QFETCH(QString, reason);
    const QJsonObject description = startWorld();
    QVERIFY2(!description.isEmpty(), m_printed.constData());

    // This local string hides the method printed() for the rest of the function.
    const QString printed = QString::fromLocal8Bit(m_printed);
    const QUrl cloud(description.value(u"cloud"_s).toObject().value(u"baseUrl"_s).toString());
    QVERIFY2(printed.contains(u"cloud service:       "_s + cloud.toString()), qPrintable(printed));
    const QJsonObject account = description.value(u"account"_s).toObject();
    // The last argument is false, so nothing is registered: the account named in the description
    // must already exist in the cloud.
    const ApiClient client = signedInClient(cloud, account.value(u"email"_s).toString(),
                                            account.value(u"password"_s).toString(), false);
    QVERIFY(client.token());
    // The PC is on the technician's hotspot: the Internet answers, the strip does not.
    const QJsonObject strip = description.value(u"strip"_s).toObject();
    const QJsonObject internet = description.value(u"internetProbe"_s).toObject();
    QVERIFY(!runTask(tcpConnects(
        TcpEndpoint{strip.value(u"host"_s).toString(), quint16(strip.value(u"port"_s).toInt()), 1s})));
    QVERIFY(runTask(tcpConnects(
        TcpEndpoint{internet.value(u"host"_s).toString(), quint16(internet.value(u"port"_s).toInt()), 1s})));
    // The last check expects this whole directory to be gone, not only the files in it.
    const QString directory = QFileInfo(m_descriptionPath).absolutePath();
    const QString statePath = description.value(u"wifi"_s).toObject().value(u"statePath"_s).toString();
    QVERIFY(QFileInfo::exists(statePath));

    // QProcess has terminate() for SIGTERM but no call for SIGINT, so that case signals the
    // process by its id.
    switch (stopBy) {
    case StopBy::interrupt:
        ::kill(pid_t(m_process->processId()), SIGINT);
        break;
    case StopBy::terminate:
        m_process->terminate();
        break;
    case StopBy::endOfInput:
        // The program sees this as the end of its input. In the other tests the channel stays
        // open, or the world would stop too early.
        m_process->closeWriteChannel();
        break;
    }

    QVERIFY(m_process->waitForFinished(10'000));
    // A process ended by a signal it does not handle reports CrashExit, so NormalExit shows that
    // the program caught the signal and left by itself.
    QCOMPARE(m_process->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_process->exitCode(), 0);
    const QString rest = QString::fromLocal8Bit(m_process->readAllStandardOutput());
    QVERIFY2(rest.contains(reason), qPrintable(rest));
    QVERIFY(!QFileInfo::exists(directory));
}

// Although const, this changes the environment of the test process, which the netsh runs started
// later inherit. It needs m_descriptionPath, so startWorld must have succeeded first.
WifiWindowsService SimWorldProgramTest::wifiService(const QJsonObject &description) const {
    const QJsonObject wifiPart = description.value(u"wifi"_s).toObject();
    const QJsonObject variables = wifiPart.value(u"environment"_s).toObject();
    for (auto variable = variables.begin(); variable != variables.end(); ++variable)
        qputenv(variable.key().toLatin1().constData(), QFile::encodeName(variable.value().toString()));
    const QJsonObject strip = description.value(u"strip"_s).toObject();
    WifiWindowsService::Options options;
    // A full path, so the simulator is run and not some netsh found through PATH.
    options.netshProgram = QDir(wifiPart.value(u"netshDirectory"_s).toString()).filePath(u"netsh"_s);
    options.stripProbe =
        TcpEndpoint{strip.value(u"host"_s).toString(), quint16(strip.value(u"port"_s).toInt()), 1s};
    options.joinCheckInterval = 5ms;
    options.temporaryDirectory = QFileInfo(m_descriptionPath).absolutePath();
    return WifiWindowsService(options);
}

bool SimWorldProgramTest::printed(const QByteArray &text) {
    // qWaitFor handles events between tries, which lets QProcess take in new output. Each try adds
    // to m_printed and searches all of it, so text printed earlier matches at once and text
    // arriving in pieces is found.
    return QTest::qWaitFor([&] { return (m_printed += m_process->readAllStandardOutput()).contains(text); },
                           10'000);
}

void SimWorldProgramTest::theGatesFollowNetshRunsOfOtherPrograms() {
    const QJsonObject description = startWorld();
    QVERIFY2(!description.isEmpty(), m_printed.constData());
    const WifiWindowsService wifi = wifiService(description);
    const TcpEndpoint stripProbe = wifi.options().stripProbe;

    QVERIFY(runTask(wifi.connectToStrip(description.value(u"strip"_s).toObject().value(u"ssid"_s).toString(),
                                        LogCallback())));
    // Probed once without waiting: the port has to be open by the time connectToStrip returns.
    QVERIFY(runTask(probeStripPort(stripProbe)));
    // The world's console tells what happened.
    QVERIFY2(printed("the PC joined \"MERAK_TAP_1A2B3C\""), m_printed.constData());

    runTask(wifi.disconnect());
    QVERIFY(!runTask(probeStripPort(stripProbe)));
}

void SimWorldProgramTest::aTypedResetBringsAProvisionedStripBack() {
    // The long delay keeps the strip from coming online during the test, so the console still
    // calls it offline below.
    const QJsonObject description = startWorld({u"--online-delay"_s, u"60000"_s});
    QVERIFY2(!description.isEmpty(), m_printed.constData());
    const QJsonObject strip = description.value(u"strip"_s).toObject();
    QCOMPARE(strip.value(u"ssids"_s).toVariant().toStringList(),
             (QStringList{u"MERAK_TAP_1A2B3C"_s, u"MERAK_TAP_4D5E6F"_s, u"MERAK_TAP_7A8B9C"_s}));
    const WifiWindowsService wifi = wifiService(description);
    QVERIFY(runTask(wifi.connectToStrip(u"MERAK_TAP_1A2B3C"_s, LogCallback())));
    ProvisionKorinService::Options options;
    options.stripAddress = strip.value(u"host"_s).toString();
    options.stripPort = quint16(strip.value(u"port"_s).toInt());
    // Must run before the disconnect, since the strip's port answers only while the PC is on its
    // network.
    QCOMPARE(provisionStrip(options, u"Home-2.4G"_s, u"ravlo-home-2024"_s).result,
             KorinProvisionResult::success);
    runTask(wifi.disconnect());
    // Three strips less the provisioned one, which has left pairing mode and no longer shows its
    // access point.
    QCOMPARE(runTask(wifi.scanForStrips()).size(), 2);

    // The program reads commands line by line, so the newline is part of each.
    m_process->write("strips\n");
    QVERIFY2(printed("strip 1A2B3C (MERAK_TAP_1A2B3C): offline, set up for \"Home-2.4G\""),
             m_printed.constData());
    m_process->write("reset 1A2B3C\n");
    QVERIFY2(printed("strip 1A2B3C (MERAK_TAP_1A2B3C): pairing mode"), m_printed.constData());

    // The reset strip is back in the scan, 2 + 1 = 3, and the same host and port accept a second
    // setup.
    QCOMPARE(runTask(wifi.scanForStrips()).size(), 3);
    QVERIFY(runTask(wifi.connectToStrip(u"MERAK_TAP_1A2B3C"_s, LogCallback())));
    QCOMPARE(provisionStrip(options, u"Home-2.4G"_s, u"ravlo-home-2024"_s).result,
             KorinProvisionResult::success);
}

void SimWorldProgramTest::thePcReturnsToItsUsualNetworkUnlessThereIsNone_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usualNetwork");
    QTest::addColumn<QString>("joinedLater"); // empty: no network
    QTest::newRow("the field hotspot")
        << QStringList() << u"usual network:       Field-Hotspot (Windows joins it again 3000 ms"_s
        << u"Field-Hotspot"_s;
    QTest::newRow("none") << QStringList{u"--no-home-network"_s}
                          << u"usual network:       none (the PC stays on no network"_s << QString();
}

void SimWorldProgramTest::thePcReturnsToItsUsualNetworkUnlessThereIsNone() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, usualNetwork);
    QFETCH(QString, joinedLater);
    const QJsonObject description = startWorld(arguments);
    QVERIFY2(!description.isEmpty(), m_printed.constData());
    QVERIFY2(QString::fromLocal8Bit(m_printed).contains(usualNetwork), m_printed.constData());
    const WifiWindowsService wifi = wifiService(description);
    // Both rows start on the hotspot, even without a usual network; only the return after the
    // disconnect differs.
    QCOMPARE(runTask(wifi.currentSsid()), std::optional(u"Field-Hotspot"_s));
    QVERIFY(runTask(wifi.connectToStrip(u"MERAK_TAP_1A2B3C"_s, LogCallback())));
    runTask(wifi.disconnect());

    // Windows takes some seconds to go back; twice the world's delay is more than enough.
    QTest::qWait(6'000);
    // No network comes back as an empty optional, turned here into an empty string to match the
    // second row. That row expects nothing to happen, so the test waits a fixed time instead of
    // polling for a change.
    QCOMPARE(runTask(wifi.currentSsid()).value_or(QString()), joinedLater);
}

void SimWorldProgramTest::speaksTheNetshLanguageChosen_data() {
    QTest::addColumn<QString>("language");
    // A piece of the interface listing only that language prints.
    QTest::addColumn<QString>("mark");
    // The label is padded with spaces and then has a no-break space before the colon, written as
    // an escape because it looks like an ordinary space.
    QTest::newRow("French") << u"fr"_s << u"Profil                \u00a0: "_s;
    // Begins with the invisible right-to-left mark, which is part of the text searched for.
    QTest::newRow("Arabic") << u"ar"_s << u"\u200fالحالة"_s;
}

void SimWorldProgramTest::speaksTheNetshLanguageChosen() {
    QFETCH(QString, language);
    QFETCH(QString, mark);
    const QJsonObject description = startWorld({u"--netsh-language"_s, language});
    QVERIFY2(!description.isEmpty(), m_printed.constData());
    QVERIFY2(printed("netsh language:      " + language.toLatin1()), m_printed.constData());
    const WifiWindowsService wifi = wifiService(description);

    // The raw listing proves that the language took effect. The calls after it must then read the
    // same facts out of the translated text.
    const ProcessResult interfaces = runTask(wifi.runNetsh({u"wlan"_s, u"show"_s, u"interfaces"_s}));
    QVERIFY2(interfaces.standardOutput.contains(mark), qPrintable(interfaces.standardOutput));
    QCOMPARE(runTask(wifi.currentSsid()), std::optional(DemoWorld::fieldHotspotSsid()));
    QCOMPARE(runTask(wifi.routerBand(DemoWorld::routerSsid())), RouterBand::ok);
    QCOMPARE(runTask(wifi.routerBand(DemoWorld::fiveGhzSsid())), RouterBand::only5Ghz);
    QCOMPARE(runTask(wifi.scanForStrips()).size(), 3);
}

void SimWorldProgramTest::refusesWhatItCannotRun_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("port not a number")
        << QStringList{u"--strip-port"_s, u"thirty"_s} << u"ports are numbers"_s;
    // Port numbers end at 65535.
    QTest::newRow("port too large") << QStringList{u"--cloud-port"_s, u"70000"_s} << u"ports are numbers"_s;
    QTest::newRow("negative delay") << QStringList{u"--online-delay"_s, u"-1"_s} << u"ports are numbers"_s;
    // The rows are built before any port is taken, so the test function replaces this marker with
    // the real number.
    QTest::newRow("strip port taken")
        << QStringList{u"--strip-port"_s, u"<taken>"_s} << u"strip setup port: "_s;
    QTest::newRow("netsh language not spoken")
        << QStringList{u"--netsh-language"_s, u"de"_s} << u"netsh speaks en, fr, ar, not de"_s;
}

void SimWorldProgramTest::refusesWhatItCannotRun() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    // Holds a port chosen by the system until the function returns, so the program cannot listen
    // on it.
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost));
    arguments.replaceInStrings(u"<taken>"_s, QString::number(taken.serverPort()));

    // A local process, because startWorld would wait for a description that must not come here.
    QProcess process;
    process.start(program(), arguments);
    QVERIFY(process.waitForFinished(10'000));

    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(!process.readAllStandardOutput().contains("world description: "));
}

QTEST_GUILESS_MAIN(SimWorldProgramTest)
#include "tst_sim_world_program.moc"
