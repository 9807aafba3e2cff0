// A stand-in for Windows `netsh wlan` on machines without Windows Wi-Fi. The
// simulated world lives in the JSON file named by RAVLO_WIFI_SIM_STATE; each
// invocation reads it, carries out one command, records its arguments and
// writes it back, under a lock so that concurrent invocations are safe.
#include "netsh_commands.h"
#include "world.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QLockFile>
#include <QSaveFile>

#include <cstdio>
#include <optional>

namespace {

const char stateVariable[] = "RAVLO_WIFI_SIM_STATE";
constexpr int simulatorFailure = 2;
constexpr int lockWaitMilliseconds = 10'000;

int fail(const QString &message) {
    const QByteArray bytes = (QStringLiteral("wifi simulator: ") + message + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    return simulatorFailure;
}

// A missing file is a new default world; a broken one is an error.
std::optional<World> loadWorld(const QString &path, QString &error) {
    QFile file(path);
    if (!file.exists())
        return World();
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        error = path + QStringLiteral(": not a JSON object: ") + parseError.errorString();
        return std::nullopt;
    }
    return World::fromJson(document.object());
}

bool saveWorld(const QString &path, const World &world, QString &error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(world.toJson()).toJson()) < 0 ||
        !file.commit()) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[]) {
    const QString statePath = QString::fromLocal8Bit(qgetenv(stateVariable));
    if (statePath.isEmpty())
        return fail(QStringLiteral("set %1 to the path of the world's JSON state file").arg(stateVariable));

    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));

    QLockFile lock(statePath + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMilliseconds))
        return fail(QStringLiteral("the state file stayed locked: ") + statePath);

    QString error;
    std::optional<World> world = loadWorld(statePath, error);
    if (!world)
        return fail(error);
    const Reply reply = runNetshCommand(*world, arguments);
    if (!saveWorld(statePath, *world, error))
        return fail(error);
    lock.unlock();

    const QByteArray output = reply.output.toLocal8Bit();
    std::fwrite(output.constData(), 1, std::size_t(output.size()), stdout);
    return reply.exitCode;
}
