#include "save_path_suggestion.h"

#include <QDir>
#include <QStandardPaths>

QString suggestedSavePath(const QString &stem, const QString &suffix, const QDateTime &now) {
    // Documents may be missing (moved, or never made on a fresh account):
    // a folder that does not exist would make every save fail.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString name = stem + u'-' + now.toString(QStringLiteral("yyyyMMdd-HHmm")) + u'.' + suffix;
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}
