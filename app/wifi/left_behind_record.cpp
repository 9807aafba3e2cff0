/*
 * Keeps the list of things joins may leave behind as a JSON file that several running instances
 * share. Adding, removing and taking over all go through change(), which holds a lock file while
 * it reads the whole list, lets a callback edit it and writes it back. Entries carry the identity
 * of the process that owns them, which is how takeOverOrphans() tells a dead program's entries
 * from those still in use. Failures are logged and reported, not thrown.
 */
#include "left_behind_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>
#include <QtDebug>

namespace {

// Another instance holds the lock only while it rewrites a small file.
constexpr int lockWaitMilliseconds = 2'000;

// Both process numbers are stored as decimal text, because a JSON number held as a double is exact
// only up to 2^53; fromJson() expects text and would read a bare number as 0.
QJsonObject toJson(const LeftBehindRecord::Entry &entry) {
    return QJsonObject{
        {QStringLiteral("id"), entry.id},
        {QStringLiteral("process"), QString::number(entry.owner.id)},
        {QStringLiteral("started"), QString::number(entry.owner.started)},
        {QStringLiteral("profile"), entry.what.profileName},
        {QStringLiteral("network"), entry.what.network},
        {QStringLiteral("document"), entry.what.documentPath},
    };
}

LeftBehindRecord::Entry fromJson(const QJsonObject &object) {
    LeftBehindRecord::Entry entry;
    entry.id = object.value(QStringLiteral("id")).toString();
    entry.owner.id = object.value(QStringLiteral("process")).toString().toLongLong();
    entry.owner.started = object.value(QStringLiteral("started")).toString().toLongLong();
    entry.what.profileName = object.value(QStringLiteral("profile")).toString();
    entry.what.network = object.value(QStringLiteral("network")).toString();
    entry.what.documentPath = object.value(QStringLiteral("document")).toString();
    return entry;
}

// A missing file is an empty record; an unreadable one is reported.
std::optional<QList<LeftBehindRecord::Entry>> readEntries(const QString &path) {
    QFile file(path);
    if (!file.exists())
        return QList<LeftBehindRecord::Entry>();
    // Reporting this apart from an empty list makes change() stop before it writes, so entries
    // that could not be read are not overwritten.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    QList<LeftBehindRecord::Entry> entries;
    // A damaged record is read as far as it goes; it is rewritten on the next change.
    for (const QJsonValue &value : document.object().value(QStringLiteral("entries")).toArray()) {
        const LeftBehindRecord::Entry entry = fromJson(value.toObject());
        // An entry without an id could never be taken out again, since remove() ignores an empty
        // id.
        if (!entry.id.isEmpty())
            entries.append(entry);
    }
    return entries;
}

bool writeEntries(const QString &path, const QList<LeftBehindRecord::Entry> &entries) {
    // An empty list deletes the file, which lets takeOverOrphans() return without locking at the
    // next start.
    if (entries.isEmpty())
        return !QFile::exists(path) || QFile::remove(path);
    QJsonArray array;
    for (const LeftBehindRecord::Entry &entry : entries)
        array.append(toJson(entry));
    // QSaveFile writes to a temporary file and replaces the record only in commit(), which also
    // reports earlier write errors. A crash midway leaves the old record whole, and entries() can
    // read without the lock.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("entries"), array}}).toJson());
    return file.commit();
}

} // namespace

LeftBehindRecord::LeftBehindRecord(QString path)
    : m_path(std::move(path)) {}

QString LeftBehindRecord::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("left_behind.json"));
}

QString LeftBehindRecord::add(const LeftBehind &what) {
    const Entry entry{QUuid::createUuid().toString(QUuid::WithoutBraces), currentProcessIdentity(), what};
    if (!change([&entry](QList<Entry> &entries) { entries.append(entry); }))
        return QString();
    return entry.id;
}

// Accepts the empty id a failed add() returns.
void LeftBehindRecord::remove(const QString &id) {
    if (id.isEmpty())
        return;
    change([&id](QList<Entry> &entries) {
        entries.removeIf([&id](const Entry &entry) { return entry.id == id; });
    });
}

QList<LeftBehindRecord::Entry> LeftBehindRecord::takeOverOrphans() {
    // Nothing was ever left: the usual start needs no lock.
    if (m_path.isEmpty() || !QFile::exists(m_path))
        return {};
    QList<Entry> orphans;
    const ProcessIdentity self = currentProcessIdentity();
    change([&](QList<Entry> &entries) {
        for (Entry &entry : entries) {
            // With entries of a dead process, a running one and this one, only the first is
            // returned; all three stay in the file until remove() is called with their ids.
            if (entry.owner == self || isRunning(entry.owner))
                continue;
            // Ours from now on: should this process die too, the next one finds it.
            entry.owner = self;
            orphans.append(entry);
        }
    });
    return orphans;
}

QList<LeftBehindRecord::Entry> LeftBehindRecord::entries() const {
    if (m_path.isEmpty())
        return {};
    return readEntries(m_path).value_or(QList<Entry>());
}

bool LeftBehindRecord::change(const std::function<void(QList<Entry> &)> &changeEntries) const {
    if (m_path.isEmpty())
        return false;
    // Neither the lock file nor the save file creates missing folders.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Held until return, across both read and write: two instances that each read the same list
    // and appended to it would otherwise lose one entry.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!lock.tryLock(lockWaitMilliseconds)) {
        qWarning().noquote() << "wifi: the record of what joins leave behind is locked:" << m_path;
        return false;
    }
    std::optional<QList<Entry>> entries = readEntries(m_path);
    if (!entries) {
        qWarning().noquote() << "wifi: cannot read the record of what joins leave behind:" << m_path;
        return false;
    }
    changeEntries(*entries);
    if (!writeEntries(m_path, *entries)) {
        qWarning().noquote() << "wifi: cannot write the record of what joins leave behind:" << m_path;
        return false;
    }
    return true;
}
