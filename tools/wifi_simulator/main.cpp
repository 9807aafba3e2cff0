// A stand-in for Windows `netsh wlan` on machines without Windows Wi-Fi. The
// simulated world lives in the JSON file named by RAVLO_WIFI_SIM_STATE; each
// invocation reads it, carries out one command, records its arguments and
// writes it back, under a lock so that concurrent invocations are safe.
#include "change_notice.h"
#include "netsh_commands.h"
#include "world_file.h"

#include <QByteArray>
#include <QThread>

#ifdef _WIN32
#include "wifi/code_page_text.h"

#include <windows.h>
// After windows.h, whose definitions it needs.
#include <shellapi.h>
#endif

#include <cstdio>

namespace {

constexpr int simulatorFailure = 2;

// netsh writes in the console's code page (CP850 on a French PC, CP720 on
// an Arabic one), and so does its stand-in; elsewhere the locale's encoding.
QByteArray consoleBytes(const QString &text) {
#ifdef _WIN32
    const std::string bytes = codePageFromWide(text.toStdWString(), consoleOutputCodePage());
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
#else
    return text.toLocal8Bit();
#endif
}

// On Windows the narrow arguments are in the ANSI code page, which cannot hold
// every SSID: the wide command line can.
QStringList argumentsOf(int argc, char *argv[]) {
    QStringList arguments;
#ifdef _WIN32
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int index = 1; wide && index < count; ++index)
        arguments.append(QString::fromWCharArray(wide[index]));
    LocalFree(wide);
#else
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
#endif
    return arguments;
}

int fail(const QString &message) {
    const QByteArray bytes = (QStringLiteral("wifi simulator: ") + message + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    return simulatorFailure;
}

} // namespace

int main(int argc, char *argv[]) {
    const QString statePath = qEnvironmentVariable(WorldFile::stateVariable);
    if (statePath.isEmpty())
        return fail(QStringLiteral("set %1 to the path of the world's JSON state file")
                        .arg(WorldFile::stateVariable));

    const QStringList arguments = argumentsOf(argc, argv);

    Reply reply;
    QString error;
    const bool done = WorldFile::update(
        statePath, [&](World &world) { reply = runNetshCommand(world, arguments); }, error);
    if (!done)
        return fail(error);
    announceChange();
    if (reply.hangMilliseconds > 0)
        QThread::msleep(ulong(reply.hangMilliseconds));

    const QByteArray output = consoleBytes(reply.output);
    std::fwrite(output.constData(), 1, std::size_t(output.size()), stdout);
    return reply.exitCode;
}
