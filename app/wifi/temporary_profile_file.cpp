/*
 * Puts a profile document on disk for no longer than one object lives. The constructor only
 * chooses the path and records it, write() creates the file, and the destructor deletes it.
 */
#include "temporary_profile_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

TemporaryProfileFile::TemporaryProfileFile(const QString &directory, const QString &namePrefix,
                                           const QString &recordPath)
    : m_record(recordPath) {
    const QString base = directory.isEmpty() ? QDir::tempPath() : directory;
    const QString name =
        namePrefix + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".xml");
    m_path = QDir::toNativeSeparators(QDir(base).filePath(name));
    m_recordEntry = m_record.add(LeftBehind{QString(), QString(), m_path});
}

TemporaryProfileFile::~TemporaryProfileFile() {
    // The file goes before its entry: in the other order, a program dying between the two steps
    // would leave a file that no record names.
    QFile::remove(m_path);
    m_record.remove(m_recordEntry);
}

void TemporaryProfileFile::write(const QString &document) {
    // A file left under this name keeps whatever permissions it had, so it is
    // replaced rather than reused.
    QFile::remove(m_path);
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw ProfileFileError(m_path + QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = document.toUtf8();
    // Writes are buffered, so a full disk may show only at the flush.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw ProfileFileError(m_path + QStringLiteral(": ") + file.errorString());
}
