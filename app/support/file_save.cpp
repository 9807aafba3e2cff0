/*
 * Writes through a temporary file that takes the target's place only on commit. When a step fails,
 * the path itself is examined afterwards to choose the Arabic reason, while Qt's error string goes
 * to the log.
 */
#include "file_save.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

// What the technician can change: the path's folder, its name, the place.
QString saveFailureReason(const QString &path) {
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("هذا المسار مجلد — أضف اسم الملف في آخره");
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return QStringLiteral("المجلد غير موجود — اختر مجلدًا موجودًا أو صحّح المسار");
    if (!folder.isDir())
        return QStringLiteral("جزء من المسار ليس مجلدًا — صحّح المسار");
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return QStringLiteral("لا يمكن الكتابة في هذا المكان — اختر مجلدًا آخر مثل المستندات");
    // Reached when folder and target both look writable, so the cause has to be something the path
    // does not show.
    return QStringLiteral("تعذّرت الكتابة — تأكد من وجود مساحة كافية أو اختر مكانًا آخر");
}

std::optional<QString> saveFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    // A short write stops the chain before commit(), and a QSaveFile destroyed uncommitted leaves
    // an existing target as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return std::nullopt;
    qWarning().noquote() << "save:" << QDir::toNativeSeparators(path) << "not written:" << file.errorString();
    return saveFailureReason(path);
}
