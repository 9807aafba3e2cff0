#include "world_file.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

namespace WorldFile {

std::optional<World> load(const QString &path, QString &error) {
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

bool save(const QString &path, const World &world, QString &error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(world.toJson()).toJson()) < 0 ||
        !file.commit()) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

namespace {

// QLockFile's own waiting sleeps 100 ms after the first failed attempt and
// longer after each further one. netsh runs overlap all the time (the app's
// SSID refresh runs beside its other commands), and a real netsh does not
// keep the other one waiting that long: look again every millisecond.
bool lockWithin(QLockFile &lock, std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

} // namespace

bool update(const QString &path, const std::function<void(World &)> &change, QString &error,
            std::chrono::milliseconds lockWait) {
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lockWithin(lock, lockWait)) {
        error = QStringLiteral("the state file stayed locked: ") + path;
        return false;
    }
    std::optional<World> world = load(path, error);
    if (!world)
        return false;
    change(*world);
    return save(path, *world, error);
}

} // namespace WorldFile
