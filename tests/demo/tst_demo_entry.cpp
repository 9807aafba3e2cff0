// The demo build's app.so as the engine meets it: its app_main reads the world
// named by RAVLO_DEMO_WORLD before it loads the root window, and refuses to
// start without a usable one. This test links nothing of the application.
#include <QGuiApplication>
#include <QLibrary>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

using AppMain = int (*)(int, const char *const *);

namespace {

const QByteArray worldVariable = "RAVLO_DEMO_WORLD";

const QByteArray description =
    "{\"cloud\": {\"baseUrl\": \"http://127.0.0.1:8801\"},"
    " \"strip\": {\"host\": \"127.0.0.1\", \"port\": 8802, \"serial\": \"1A2B3C\"},"
    " \"internetProbe\": {\"host\": \"127.0.0.1\", \"port\": 8803},"
    " \"wifi\": {\"netshProgram\": \"/opt/sim/netsh\", \"environment\":"
    " {\"RAVLO_WIFI_SIM_STATE\": \"/tmp/w.json\", \"RAVLO_WIFI_SIM_NOTIFY\": \"8804\"}}}";

// Gives the first top-level Quick window of this process, or null when there is none. The refusal
// test relies on the null, the start test on the window.
QQuickWindow *rootWindow() {
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            return quick;
    }
    return nullptr;
}

} // namespace

class DemoEntryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void refusesToStartWithoutAWorld_data();
    void refusesToStartWithoutAWorld();
    void startsPointedAtTheWorld();

private:
    QString write(const QString &name, const QByteArray &content);

    QLibrary m_library{QStringLiteral(DEMO_APP_LIBRARY)};
    AppMain m_appMain = nullptr;
    QTemporaryDir m_directory;
};

// Qt Test runs this before the data functions and tests, and skips them when it fails, so they can
// call m_appMain without checking it.
void DemoEntryTest::initTestCase() {
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    // The lookup is by plain symbol name, so app_main has to be exported unmangled; otherwise
    // resolve() gives null.
    m_appMain = reinterpret_cast<AppMain>(m_library.resolve("app_main"));
    QVERIFY(m_appMain);
}

// Gives the full path of the new file, or an empty string when it could not be opened or was
// written short.
QString DemoEntryTest::write(const QString &name, const QByteArray &content) {
    const QString path = m_directory.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void DemoEntryTest::refusesToStartWithoutAWorld_data() {
    QTest::addColumn<QString>("worldPath");
    QTest::newRow("variable not set") << QString();
    QTest::newRow("no such file") << m_directory.filePath(u"absent.json"_s);
    QTest::newRow("not a description") << write(u"broken.json"_s, "{\"cloud\": ");
    QTest::newRow("a cloud off loopback")
        << write(u"remote.json"_s, QByteArray(description).replace("127.0.0.1:8801", "192.0.2.10:80"));
}

void DemoEntryTest::refusesToStartWithoutAWorld() {
    QFETCH(QString, worldPath);
    // An empty path stands for the unset variable. It is removed explicitly, because the test's
    // own environment might hold one.
    if (worldPath.isEmpty())
        qunsetenv(worldVariable.constData());
    else
        qputenv(worldVariable.constData(), QFile::encodeName(worldPath));

    const char *const arguments[] = {"ravlo"};
    QCOMPARE(m_appMain(1, arguments), 1);
    QCOMPARE(rootWindow(), nullptr);
}

void DemoEntryTest::startsPointedAtTheWorld() {
    qputenv(worldVariable.constData(), QFile::encodeName(write(u"world.json"_s, description)));
    const char *const arguments[] = {"ravlo"};
    QCOMPARE(m_appMain(1, arguments), 0);

    QQuickWindow *root = rootWindow();
    QVERIFY(root);
    QVERIFY(!root->isVisible());
    QObject *login = root->findChild<QObject *>(u"loginState"_s);
    QVERIFY(login);
    QCOMPARE(login->property("cloudBaseUrl").toUrl(), QUrl(u"http://127.0.0.1:8801"_s));
    // netsh simulator runs of the app will find the world.
    QCOMPARE(qEnvironmentVariable("RAVLO_WIFI_SIM_STATE"), u"/tmp/w.json"_s);
    QCOMPARE(qEnvironmentVariable("RAVLO_WIFI_SIM_NOTIFY"), u"8804"_s);
    // The window goes while the application object that QTEST_MAIN made still exists.
    delete root;
}

QTEST_MAIN(DemoEntryTest)
#include "tst_demo_entry.moc"
