#include "journal_line.h"

#include <QJsonDocument>
#include <QtDebug>

std::optional<JournalEntry> entryFromLine(const QByteArray &line, QString &damage) {
    damage.clear();
    const QByteArray trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(trimmed, &parseError);
    std::optional<JournalEntry> entry =
        document.isObject() ? JournalEntry::fromJson(document.object()) : std::nullopt;
    if (!entry)
        damage = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                              : QStringLiteral("not an entry");
    return entry;
}

void warnSkippedLine(const QString &path, const QString &where, const QString &damage) {
    qWarning().noquote() << "journal:" << path << where << "skipped:" << damage;
}
