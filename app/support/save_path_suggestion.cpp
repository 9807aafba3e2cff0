/*
 * Joins the user's documents folder, a stem and a time stamp into a path; equal stems and suffixes
 * within one minute give equal paths.
 */
#include "save_path_suggestion.h"

#include <QDir>
#include <QStandardPaths>

QString suggestedSavePath(const QString &stem, const QString &suffix, const QDateTime &now) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString name = stem + u'-' + now.toString(QStringLiteral("yyyyMMdd-HHmm")) + u'.' + suffix;
    return QDir::toNativeSeparators(QDir(folder).filePath(name));
}
