// The demo build's reading of a world description: what it takes from a file
// that ravlo-sim-world wrote, what it refuses, and how it points the screens'
// defaults at the world.
#include "demo_world_settings.h"
#include "login/login_page_state.h"
#include "provision/provision_page_state.h"
#include "simulated_world.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Edit = std::function<void(QJsonObject &)>;

// A description that read() accepts. The refusal rows each spoil one part of it, so the error they
// get can be put down to that part. It is built through WorldDescription::toJson(), which keeps
// the key names out of this test, apart from those the rows edit.
QJsonObject goodDescription() {
    WorldDescription description;
    description.cloudBaseUrl = QUrl(u"http://127.0.0.1:8801"_s);
    description.stripSetupHost = u"127.0.0.1"_s;
    description.stripSetupPort = 8802;
    description.internetProbeHost = u"127.0.0.1"_s;
    description.internetProbePort = 8803;
    description.netshProgram = u"/opt/sim/netsh"_s;
    description.wifiStatePath = u"/tmp/world/wifi-world.json"_s;
    description.noticePort = 8804;
    return description.toJson();
}

// Changes one value at "section.key".
Edit setting(const QString &section, const QString &key, const QJsonValue &value) {
    // Captures by value, because the returned function is stored in a data row and runs long after
    // the arguments are gone.
    return [=](QJsonObject &description) {
        // toObject() gives a copy, so the changed section has to be inserted again to take effect.
        // The section's other keys keep their values, and a section that is absent would be
        // created with this one key.
        QJsonObject part = description.value(section).toObject();
        part.insert(key, value);
        description.insert(section, part);
    };
}

// Drops a whole section, to show that a missing one is refused with the same reason as a bad value
// in it.
Edit removing(const QString &section) {
    return [=](QJsonObject &description) { description.remove(section); };
}

QJsonObject variables(const QString &name, const QString &value) {
    QJsonObject object;
    object.insert(name, value);
    return object;
}

} // namespace

// Lets a std::function travel through a test data column and QFETCH. The macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class DemoWorldSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void readsWhereTheWorldListens();
    void refusesWhatIsNotALoopbackWorld_data();
    void refusesWhatIsNotALoopbackWorld();
    void refusesFilesThatAreNoDescription_data();
    void refusesFilesThatAreNoDescription();
    void readsWhatTheWorldProgramWrites();
    void applyPointsTheScreensAtTheWorld();

private:
    QString write(const QByteArray &content);

    QTemporaryDir m_directory;
    // Numbers the files that write() makes, so a later description does not overwrite an earlier
    // one.
    int m_files = 0;
};

// Gives the path of a new file, description-1.json for the first call, or an empty string on
// failure. Empty content counts as success: zero bytes written equals a size of zero, which the
// "empty" row needs.
QString DemoWorldSettingsTest::write(const QByteArray &content) {
    const QString path = m_directory.filePath(u"description-%1.json"_s.arg(++m_files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void DemoWorldSettingsTest::readsWhereTheWorldListens() {
    QString error;
    const std::optional<DemoWorldSettings> settings =
        DemoWorldSettings::read(write(QJsonDocument(goodDescription()).toJson()), error);
    // The reason is shown when the optional is empty; the dereferences below depend on this check
    // ending the test first.
    QVERIFY2(settings, qPrintable(error));
    QCOMPARE(settings->cloudBaseUrl, QUrl(u"http://127.0.0.1:8801"_s));
    QCOMPARE(settings->stripSetup.host, u"127.0.0.1"_s);
    QCOMPARE(settings->stripSetup.port, quint16(8802));
    QCOMPARE(settings->internetProbe.host, u"127.0.0.1"_s);
    QCOMPARE(settings->internetProbe.port, quint16(8803));
    // The product's probe time limits stay.
    QCOMPARE(settings->stripSetup.timeLimit, stripSetupEndpoint().timeLimit);
    // Compared with the product's own functions rather than with numbers, so a changed limit there
    // does not break this test.
    QCOMPARE(settings->internetProbe.timeLimit, defaultInternetProbe().timeLimit);
    QCOMPARE(settings->netshProgram, u"/opt/sim/netsh"_s);
    // The comparison covers order too: NOTIFY comes before STATE, as a QJsonObject keeps its keys
    // sorted. The notice port 8804 arrives as text, since it is to be an environment variable.
    const QList<QPair<QString, QString>> expected{
        {u"RAVLO_WIFI_SIM_NOTIFY"_s, u"8804"_s},
        {u"RAVLO_WIFI_SIM_STATE"_s, u"/tmp/world/wifi-world.json"_s}};
    QCOMPARE(settings->environment, expected);
}

// Each row pairs one edit of the good description with the exact reason expected. The test itself
// adds the file path in front of that reason.
void DemoWorldSettingsTest::refusesWhatIsNotALoopbackWorld_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("reason");

    const QString cloudRefused = u"cloud.baseUrl is not an http address on loopback"_s;
    const QString endpointRefused = u"strip and internetProbe need a loopback host and a port"_s;
    QTest::newRow("cloud elsewhere") << setting(u"cloud"_s, u"baseUrl"_s, u"http://192.0.2.10:80"_s)
                                     << cloudRefused;
    // Host and port are the good ones here, so the scheme alone causes the refusal.
    QTest::newRow("cloud over HTTPS")
        << setting(u"cloud"_s, u"baseUrl"_s, u"https://127.0.0.1:8801"_s) << cloudRefused;
    // Even localhost is refused: the host has to be written as a loopback address, not as a name
    // to be resolved.
    QTest::newRow("cloud by name") << setting(u"cloud"_s, u"baseUrl"_s, u"http://localhost:8801"_s)
                                   << cloudRefused;
    QTest::newRow("no cloud") << removing(u"cloud"_s) << cloudRefused;
    QTest::newRow("the real strip address")
        << setting(u"strip"_s, u"host"_s, u"192.168.1.1"_s) << endpointRefused;
    QTest::newRow("the real Internet probe")
        << setting(u"internetProbe"_s, u"host"_s, u"8.8.8.8"_s) << endpointRefused;
    // Together with the next row this marks the edges of the valid range 1 to 65535. 65536 is one
    // too many for 16 bits and would become 0 if it were cut down before the check.
    QTest::newRow("strip port 0") << setting(u"strip"_s, u"port"_s, 0) << endpointRefused;
    QTest::newRow("probe port too big") << setting(u"internetProbe"_s, u"port"_s, 65536) << endpointRefused;
    QTest::newRow("no strip") << removing(u"strip"_s) << endpointRefused;
    QTest::newRow("no netsh program")
        << setting(u"wifi"_s, u"netshProgram"_s, QString()) << u"wifi.netshProgram is missing"_s;
    // Replaces the whole environment object, so LD_PRELOAD is the one variable in it, and the
    // reason has to name it.
    QTest::newRow("a variable of another program")
        << setting(u"wifi"_s, u"environment"_s, variables(u"LD_PRELOAD"_s, u"/tmp/x.so"_s))
        << u"wifi.environment may only set netsh simulator variables, not LD_PRELOAD"_s;
}

void DemoWorldSettingsTest::refusesWhatIsNotALoopbackWorld() {
    QFETCH(Edit, edit);
    QFETCH(QString, reason);
    QJsonObject description = goodDescription();
    // The edit works on this row's own description, so no row sees the change of another.
    edit(description);
    const QString path = write(QJsonDocument(description).toJson());

    QString error;
    QCOMPARE(DemoWorldSettings::read(path, error).has_value(), false);
    QCOMPARE(error, path + u": "_s + reason);
}

// Covers failures that come before any section is looked at. Only the start of the reason is
// given, so the message may go on with details such as the rest of the system's error text or the
// parser's complaint.
void DemoWorldSettingsTest::refusesFilesThatAreNoDescription_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reasonStart");
    QTest::newRow("missing") << false << QByteArray() << u"No such file"_s;
    QTest::newRow("empty") << true << QByteArray() << u"not a world description"_s;
    QTest::newRow("broken JSON") << true << QByteArray(R"({"cloud": )") << u"not a world description"_s;
    // This is valid JSON, but its top level is an array where an object is needed.
    QTest::newRow("a list") << true << QByteArray("[1, 2]") << u"not a world description"_s;
}

void DemoWorldSettingsTest::refusesFilesThatAreNoDescription() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, reasonStart);
    // write() names its files description-N.json, so absent.json cannot exist in this directory.
    const QString path = exists ? write(content) : m_directory.filePath(u"absent.json"_s);

    QString error;
    QCOMPARE(DemoWorldSettings::read(path, error).has_value(), false);
    QVERIFY2(error.startsWith(path + u": "_s + reasonStart), qPrintable(error));
}

// Checks the writer against the reader: a running world writes its description, and read() must
// get the same values back. The expected values are taken from that world, not from constants, so
// the two sides are tested for agreement.
void DemoWorldSettingsTest::readsWhatTheWorldProgramWrites() {
    SimulatedWorld world;
    QString error;
    QVERIFY2(world.start(error), qPrintable(error));
    const QString path = world.writeDescription(error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));

    const std::optional<DemoWorldSettings> settings = DemoWorldSettings::read(path, error);
    QVERIFY2(settings, qPrintable(error));
    const WorldDescription description = world.description();
    QCOMPARE(settings->cloudBaseUrl, description.cloudBaseUrl);
    QCOMPARE(settings->stripSetup.port, description.stripSetupPort);
    QCOMPARE(settings->internetProbe.port, description.internetProbePort);
    QCOMPARE(settings->netshProgram, description.netshProgram);
    // Equal sizes and each expected variable being present mean the same set of variables,
    // whatever their order.
    QCOMPARE(settings->environment.size(), description.environment().size());
    for (const auto &variable : description.environment())
        QVERIFY(settings->environment.contains(variable));
}

// apply() changes process-wide defaults and environment variables. This is the last slot, so no
// other test here runs with them.
void DemoWorldSettingsTest::applyPointsTheScreensAtTheWorld() {
    QString error;
    const std::optional<DemoWorldSettings> settings =
        DemoWorldSettings::read(write(QJsonDocument(goodDescription()).toJson()), error);
    QVERIFY2(settings, qPrintable(error));
    // Built before apply(), to hold the product's values for the comparisons at the end.
    const ProvisionDependencies productDefaults;

    settings->apply(u"/opt/demo/open-settings-page"_s);

    // A newly made state object already has the world's address, so the defaults must be in place
    // before a screen is created.
    QCOMPARE(LoginPageState().cloudBaseUrl(), QUrl(u"http://127.0.0.1:8801"_s));
    const ProvisionDependencies &defaults = ProvisionDependencies::appDefaults();
    QCOMPARE(defaults.wifi.netshProgram, u"/opt/sim/netsh"_s);
    QCOMPARE(defaults.wifi.commandProgram, u"/opt/demo/open-settings-page"_s);
    // The strip's port is needed twice: 8802 must reach both the Wi-Fi service's probe and the
    // strip connection checked below.
    QCOMPARE(defaults.wifi.stripProbe.port, quint16(8802));
    QCOMPARE(defaults.wifi.internetProbe.port, quint16(8803));
    QCOMPARE(defaults.strip.stripAddress, u"127.0.0.1"_s);
    QCOMPARE(defaults.strip.stripPort, quint16(8802));
    QCOMPARE(qEnvironmentVariable("RAVLO_WIFI_SIM_STATE"), u"/tmp/world/wifi-world.json"_s);
    QCOMPARE(qEnvironmentVariable("RAVLO_WIFI_SIM_NOTIFY"), u"8804"_s);
    // What the world does not describe stays as the product has it.
    QCOMPARE(defaults.wifi.joinCheckInterval, productDefaults.wifi.joinCheckInterval);
    QCOMPARE(defaults.wifi.temporaryDirectory, productDefaults.wifi.temporaryDirectory);
    QCOMPARE(defaults.strip.cloudServerIpv4, productDefaults.strip.cloudServerIpv4);
    QCOMPARE(defaults.timings.countdownSeconds, productDefaults.timings.countdownSeconds);
}

QTEST_MAIN(DemoWorldSettingsTest)
#include "tst_demo_world_settings.moc"
