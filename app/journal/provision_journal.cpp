#include "provision_journal.h"

#include "journal/file_append.h"
#include "journal/journal_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QtDebug>

namespace {

// Calls `each` with every line of the file and its number, from 1; false
// when the file could not be opened (reported unless it does not exist).
bool forEachLine(const QString &path, const std::function<void(const QByteArray &, qint64)> &each) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            qWarning().noquote() << "journal:" << path << "could not be read:" << file.errorString();
        return false;
    }
    for (qint64 number = 1; !file.atEnd(); ++number)
        each(file.readLine(), number);
    return true;
}

} // namespace

ProvisionJournal::ProvisionJournal(QString path)
    : m_path(std::move(path)) {}

QString ProvisionJournal::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("journal.jsonl"));
}

bool ProvisionJournal::append(const JournalEntry &entry, QString &error) const {
    const QString folder = QFileInfo(m_path).absolutePath();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("the folder %1 could not be made").arg(folder);
        return false;
    }
    // The compact form has no line breaks, as those inside texts are escaped, so an entry is
    // exactly one line.
    return appendLine(m_path, QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact), error);
}

int ProvisionJournal::forEachEntry(const std::function<void(const JournalEntry &)> &take) const {
    // First the line that stands for each id, then the entries in the order of those lines.
    QHash<QString, qint64> lastLineOfId;
    QString damage;
    const bool readable = forEachLine(m_path, [&](const QByteArray &line, qint64 number) {
        const std::optional<JournalEntry> entry = entryFromLine(line, damage);
        if (entry && !entry->id.isEmpty())
            lastLineOfId.insert(entry->id, number);
    });
    if (!readable)
        return 0;
    int skipped = 0;
    forEachLine(m_path, [&](const QByteArray &line, qint64 number) {
        const std::optional<JournalEntry> entry = entryFromLine(line, damage);
        if (!damage.isEmpty()) {
            ++skipped;
            warnSkippedLine(m_path, QStringLiteral("line %1").arg(number), damage);
        }
        // An id first seen after the first pass belongs to a line appended meanwhile: it stands.
        if (entry && (entry->id.isEmpty() || lastLineOfId.value(entry->id, number) == number))
            take(*entry);
    });
    return skipped;
}

ProvisionJournal::Contents ProvisionJournal::read() const {
    Contents contents;
    contents.skippedLines =
        forEachEntry([&contents](const JournalEntry &entry) { contents.entries.append(entry); });
    return contents;
}
