#include "left_behind_cleanup.h"

#include "common/one_shot.h"
#include "netsh_arguments.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>
#include <QtDebug>

#include <exception>
#include <optional>
#include <utility>

namespace {

// The end of the latest clean-up this process started; the next one waits for it.
std::optional<OneShot<>> &latestCleanUp() {
    static std::optional<OneShot<>> latest;
    return latest;
}

// Only a document of this program is deleted, whatever the record says.
bool isProfileDocument(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    return name.startsWith(QStringLiteral("ravlo_")) && name.endsWith(QStringLiteral(".xml"));
}

// What was still there of it: none when the earlier program had undone it all.
// The awaited results are named and the argument lists built first: GCC 12
// may destroy temporaries of an awaited call twice.
QCoro::Task<std::optional<LeftBehind>> undo(WifiWindowsService service, LeftBehind what) {
    LeftBehind found;
    if (!what.documentPath.isEmpty() && isProfileDocument(what.documentPath) &&
        QFile::remove(what.documentPath))
        found.documentPath = what.documentPath;
    if (!what.network.isEmpty()) {
        const std::optional<QString> current = co_await service.currentSsid();
        // "show interfaces" is read trimmed.
        if (current == what.network.trimmed()) {
            const QStringList leave = NetshArguments::disconnect();
            co_await service.runNetsh(leave);
            found.network = what.network;
        }
    }
    if (!what.profileName.isEmpty()) {
        const QStringList remove = NetshArguments::deleteProfile(what.profileName);
        const ProcessResult removed = co_await service.runNetsh(remove);
        // netsh deletes a profile it has with exit code 0.
        if (removed.exitCode == 0)
            found.profileName = what.profileName;
    }
    if (found == LeftBehind())
        co_return std::nullopt;
    co_return found;
}

QString describe(const QList<LeftBehind> &cleaned) {
    QStringList profiles;
    int documents = 0;
    for (const LeftBehind &what : cleaned) {
        if (!what.profileName.isEmpty())
            profiles.append(what.profileName);
        documents += !what.documentPath.isEmpty();
    }
    return QStringLiteral("profiles [%1], %2 profile document(s)")
        .arg(profiles.join(QStringLiteral(", ")))
        .arg(documents);
}

QCoro::Task<> cleanUpAtStart(WifiWindowsService::Options options) {
    const QList<LeftBehind> cleaned = co_await cleanUpLeftBehind(std::move(options));
    if (!cleaned.isEmpty())
        qInfo().noquote() << "wifi: removed what an earlier run that ended early left behind:"
                          << describe(cleaned);
}

} // namespace

QCoro::Task<QList<LeftBehind>> cleanUpLeftBehind(WifiWindowsService::Options options) {
    if (options.leftBehindRecordPath.isEmpty())
        co_return QList<LeftBehind>();
    const std::optional<OneShot<>> earlier = std::exchange(latestCleanUp(), OneShot<>());
    const OneShot<> done = *latestCleanUp();
    const auto finished = qScopeGuard([done] { done.complete(); });
    if (earlier)
        co_await *earlier;

    LeftBehindRecord record(options.leftBehindRecordPath);
    const WifiWindowsService service(options);
    QList<LeftBehind> cleaned;
    const QList<LeftBehindRecord::Entry> orphans = record.takeOverOrphans();
    for (const LeftBehindRecord::Entry &entry : orphans) {
        std::optional<LeftBehind> found;
        try {
            found = co_await undo(service, entry.what);
        } catch (const std::exception &) {
            continue;
        }
        record.remove(entry.id);
        if (found)
            cleaned.append(*found);
    }
    co_return cleaned;
}

void startCleaningUpLeftBehind(WifiWindowsService::Options options) {
    cleanUpAtStart(std::move(options));
}
