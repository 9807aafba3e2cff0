// Closing the application's window while netsh hangs: the window leaves the
// screen at once, as an X server shows it, and the program ends once the
// clean-up has run within its time limits.
#include "wifi/join_cleanups.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A private X server; the display's name once it runs, else empty.
QString startXServer(QProcess &server) {
    server.start(u"Xvfb"_s,
                 {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x800x24"_s, u"-nolisten"_s, u"tcp"_s});
    if (!server.waitForStarted())
        return {};
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(10'000))
        number += server.readAllStandardOutput();
    return number.trimmed().isEmpty() ? QString() : u":"_s + QString::fromLatin1(number.trimmed());
}

// Whether the X server shows the window; a window that is gone is not shown.
bool shown(const QString &display, const QString &windowId) {
    QProcess info;
    info.start(u"xwininfo"_s, {u"-display"_s, display, u"-id"_s, windowId});
    info.waitForFinished(5'000);
    return info.readAllStandardOutput().contains("Map State: IsViewable");
}

} // namespace

class WindowCloseTest : public QObject {
    Q_OBJECT

private slots:
    void windowLeavesAtOnceWhileNetshHangs();
};

void WindowCloseTest::windowLeavesAtOnceWhileNetshHangs() {
    for (const QString &tool : {u"Xvfb"_s, u"xwininfo"_s}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            QSKIP(qPrintable(tool + u" is not installed (scripts/setup installs it)"_s));
    }
    QProcess server;
    const QString display = startXServer(server);
    QVERIFY2(!display.isEmpty(), server.readAllStandardError().constData());

    // netsh that writes down what it was asked and then never answers.
    QTemporaryDir folder;
    const QString asked = folder.filePath(u"asked.txt"_s);
    const QString netsh = folder.filePath(u"netsh"_s);
    QFile script(netsh);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho \"$@\" >> '" + asked.toUtf8() + "'\nexec sleep 60\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, display);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(CLOSE_WHILE_CLEANING_UP_PATH), {netsh});
    QByteArray said;
    while (!said.contains("closing") && program.waitForReadyRead(30'000))
        said += program.readAllStandardOutput();
    while (!said.endsWith('\n') && program.waitForReadyRead(5'000))
        said += program.readAllStandardOutput();
    const QList<QByteArray> lines = said.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    const QString windowId = QString::fromLatin1(lines[0]);
    const std::chrono::nanoseconds closedAt{lines[1].mid(sizeof "closing").toLongLong()};

    std::chrono::nanoseconds hiddenAt{};
    while (program.state() == QProcess::Running && shown(display, windowId)) {
        if (std::chrono::steady_clock::now().time_since_epoch() - closedAt > 20s)
            break;
    }
    hiddenAt = std::chrono::steady_clock::now().time_since_epoch();
    const auto closeToHidden = std::chrono::duration_cast<std::chrono::milliseconds>(hiddenAt - closedAt);
    qInfo().noquote() << "close to hidden:" << closeToHidden.count() << "ms";

    // The clean-up then runs, each netsh run cut at its limit, and the program ends.
    QVERIFY(program.waitForFinished(30'000));
    const auto closeToEnd = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch() - closedAt);
    qInfo().noquote() << "close to the end of the program:" << closeToEnd.count() << "ms";
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(closeToHidden < 300ms, qPrintable(QString::number(closeToHidden.count())));
    QVERIFY(closeToEnd < 3 * JoinCleanups::runLimit + 2s);
    QFile askedFile(asked);
    QVERIFY(askedFile.open(QIODevice::ReadOnly));
    QVERIFY2(askedFile.readAll().contains("wlan delete profile name=\"Home\""),
             "the profile was not removed");

    server.terminate();
    server.waitForFinished();
}

QTEST_GUILESS_MAIN(WindowCloseTest)
#include "tst_window_close.moc"
