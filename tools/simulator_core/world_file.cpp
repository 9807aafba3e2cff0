/*
 * Reads and writes the whole state file, and changes it in one locked step. Only update() takes
 * the lock; load() and save() on their own do not keep another process's change from coming in
 * between.
 */
#include "world_file.h"

#include "state_file_lock.h"

#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace WorldFile {

std::optional<World> load(const QString &path, QString &error) {
    QFile file(path);
    // No file yet means the default world, so the first update() creates it.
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
    // The new text replaces the file only at commit(), so a failed write leaves the old state in
    // place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(world.toJson()).toJson()) < 0 ||
        !file.commit()) {
        error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

// The lock needs its own file because save() replaces the state file.
QString lockPath(const QString &path) {
    return path + QStringLiteral(".lock");
}

// The lock is held until return, past the save. A nested update() of the same path inside change
// would wait in vain.
bool update(const QString &path, const std::function<void(World &)> &change, QString &error,
            std::chrono::milliseconds lockWait) {
    StateFileLock lock(lockPath(path));
    if (!lock.lockWithin(lockWait)) {
        error = lock.errorString().isEmpty() ? QStringLiteral("the state file stayed locked: ") + path
                                             : lock.errorString();
        return false;
    }
    std::optional<World> world = load(path, error);
    if (!world)
        return false;
    change(*world);
    return save(path, *world, error);
}

} // namespace WorldFile
