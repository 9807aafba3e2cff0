#include "provision_journal.h"

#include "journal/file_append.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QtDebug>

#include <algorithm>

ProvisionJournal::ProvisionJournal(QString path)
    : m_path(std::move(path)) {}

QString ProvisionJournal::defaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("journal.jsonl"));
}

bool ProvisionJournal::append(const JournalEntry &entry, QString &error) const {
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("the folder %1 could not be made").arg(folder);
        return false;
    }
    return appendLine(m_path, QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact), error);
}

ProvisionJournal::Contents ProvisionJournal::read() const {
    Contents contents;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            qWarning().noquote() << "journal:" << m_path << "could not be read:" << file.errorString();
        return contents;
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QByteArray line = lines[index].trimmed();
        if (line.isEmpty())
            continue;
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(line, &parseError);
        const std::optional<JournalEntry> entry =
            document.isObject() ? JournalEntry::fromJson(document.object()) : std::nullopt;
        if (!entry) {
            ++contents.skippedLines;
            qWarning().noquote() << "journal:" << m_path << "line" << index + 1 << "skipped:"
                                 << (parseError.error != QJsonParseError::NoError
                                         ? parseError.errorString()
                                         : QStringLiteral("not an entry"));
            continue;
        }
        // An entry appended again with its id, updated, takes the earlier one's place.
        const auto earlier =
            entry->id.isEmpty()
                ? contents.entries.end()
                : std::find_if(contents.entries.begin(), contents.entries.end(),
                               [&entry](const JournalEntry &read) { return read.id == entry->id; });
        if (earlier != contents.entries.end())
            *earlier = *entry;
        else
            contents.entries.append(*entry);
    }
    return contents;
}
