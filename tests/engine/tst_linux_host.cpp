// The installed host program, started as a user would: from another working
// directory, with arguments, showing its window only with the first frame.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A private copy of the installed tree whose application library is the stand-in.
bool copyTree(const QString &from, const QString &to) {
    QDir source(from);
    // The target must be new: mkpath accepts a directory that already exists, but QFile::copy
    // never overwrites, so a second copy into the same place fails at its first file.
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry :
         source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        const QString target = to + u'/' + entry.fileName();
        // A link to a directory is not entered but handed to QFile::copy, so a cycle of links
        // cannot make this recurse without end.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!copyTree(entry.filePath(), target))
                return false;
        } else if (!QFile::copy(entry.filePath(), target)) {
            return false;
        }
    }
    return true;
}

struct Run {
    // Stays -1 when the host does not start or finish in time; -2 stands for a crash, so neither
    // can pass for an exit code a test expects.
    int exitCode = -1;
    QByteArray standardError;
    QList<QByteArray> record;
};

} // namespace

class LinuxHostTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTheFirstFrameAndExitsWithTheWindow();
    void failingApplicationGivesExitCodeOne_data();
    void failingApplicationGivesExitCodeOne();
    void installedApplicationStartsFromElsewhere();

private:
    Run runHost(const QStringList &arguments, const QStringList &extraEnvironment);

    QTemporaryDir m_scratch;
    // Each test that calls runHost sets this first, to its own directory directly inside
    // m_scratch.
    QString m_tree;
};

void LinuxHostTest::initTestCase() {
    // A failure here makes Qt Test skip every test, so a missing installation is reported once.
    QVERIFY(m_scratch.isValid());
    QVERIFY(QFile::exists(INSTALLED_TREE "/ravlo"));
    QVERIFY(QFile::exists(INSTALLED_TREE "/data/app.so"));
}

Run LinuxHostTest::runHost(const QStringList &arguments, const QStringList &extraEnvironment) {
    // This resolves to the scratch directory itself, so all runs share one record; it is removed
    // first, or a host that writes nothing would seem to have left the previous run's lines.
    const QString record = m_tree + u"/../record.txt"_s;
    QFile::remove(record);
    QProcess host;
    host.setProgram(m_tree + u"/ravlo"_s);
    host.setArguments(arguments);
    host.setWorkingDirectory(QDir::rootPath());
    QStringList environment = QProcess::systemEnvironment();
    environment << u"QT_QPA_PLATFORM=offscreen"_s << u"RAVLO_FAKE_APP_RECORD="_s + record << extraEnvironment;
    host.setEnvironment(environment);
    host.start();
    Run run;
    if (!host.waitForFinished(30'000)) {
        host.kill();
        host.waitForFinished();
        return run;
    }
    // After a crash QProcess's exit code means nothing, so it is replaced.
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -2;
    run.standardError = host.readAllStandardError();
    QFile file(record);
    // A missing record is no error here: the list stays empty and the caller judges it.
    if (file.open(QIODevice::ReadOnly)) {
        run.record = file.readAll().split('\n');
        // Splitting "a\n" gives "a" and an empty piece, which is dropped.
        run.record.removeAll(QByteArray());
    }
    return run;
}

void LinuxHostTest::showsTheFirstFrameAndExitsWithTheWindow() {
    m_tree = m_scratch.filePath(u"good"_s);
    QVERIFY(copyTree(INSTALLED_TREE, m_tree));
    QVERIFY(QFile::remove(m_tree + u"/data/app.so"_s));
    QVERIFY(QFile::copy(FAKE_APP_PATH, m_tree + u"/data/app.so"_s));

    const Run run =
        runHost({u"--one"_s, u"two words"_s, u"عربي"_s}, {u"RAVLO_FAKE_APP_CLOSE_WHEN_SHOWN=1"_s});
    QCOMPARE(run.exitCode, 0);
    // The arguments are expected in hex, "--one" as "arg 2d2d6f6e65"; comparing whole lists also
    // checks their order and that nothing else was recorded.
    const QList<QByteArray> expected = {"arg " + QByteArray("--one").toHex(),
                                        "arg " + QByteArray("two words").toHex(),
                                        "arg " + u"عربي"_s.toUtf8().toHex(), "exposed frame"};
    QCOMPARE(run.record, expected);
}

void LinuxHostTest::failingApplicationGivesExitCodeOne_data() {
    QTest::addColumn<bool>("removeLibrary");
    QTest::addColumn<QString>("environment");
    QTest::newRow("no app.so") << true << QString();
    QTest::newRow("entry point fails") << false << u"RAVLO_FAKE_APP_FAIL=1"_s;
}

void LinuxHostTest::failingApplicationGivesExitCodeOne() {
    QFETCH(bool, removeLibrary);
    QFETCH(QString, environment);
    // Each row gets its own tree: "entry point fails" becomes "failing-entry-point-fails".
    m_tree = m_scratch.filePath(u"failing-%1"_s.arg(QTest::currentDataTag()).replace(u' ', u'-'));
    QVERIFY(copyTree(INSTALLED_TREE, m_tree));
    QVERIFY(QFile::remove(m_tree + u"/data/app.so"_s));
    if (!removeLibrary)
        QVERIFY(QFile::copy(FAKE_APP_PATH, m_tree + u"/data/app.so"_s));

    const Run run = runHost({}, environment.isEmpty() ? QStringList() : QStringList{environment});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.standardError.contains("Failed to create view controller.\n"),
             run.standardError.constData());
    QVERIFY(!run.record.contains("exposed frame"));
}

void LinuxHostTest::installedApplicationStartsFromElsewhere() {
    // The real application runs until its window is closed: it must still be
    // running, with its view made, when the test ends it.
    QProcess host;
    host.setProgram(QStringLiteral(INSTALLED_TREE "/ravlo"));
    host.setWorkingDirectory(QDir::rootPath());
    QStringList environment = QProcess::systemEnvironment();
    environment << u"QT_QPA_PLATFORM=offscreen"_s;
    host.setEnvironment(environment);
    host.start();
    // Without this, a host that never started would pass the next check, since waitForFinished
    // returns false for it too.
    QVERIFY(host.waitForStarted());
    QVERIFY(!host.waitForFinished(3000));
    host.terminate();
    // The result is ignored: how the host ends after terminate is not tested, only what it wrote.
    host.waitForFinished(5000);
    const QByteArray errors = host.readAllStandardError();
    QVERIFY2(!errors.contains("Failed to create view controller."), errors.constData());
    QVERIFY2(!errors.contains("qrc:") && !errors.contains("QML"), errors.constData());
}

// No GUI application is needed here, as the windows belong to the child process.
QTEST_GUILESS_MAIN(LinuxHostTest)
#include "tst_linux_host.moc"
