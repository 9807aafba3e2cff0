#pragma once

#include <QDateTime>
#include <QString>

// Where a file the user saves is proposed to go: the Documents folder (the
// home folder when there is none or it does not exist), named after what it holds and the time,
// "ravlo-report-20240501-1003.txt".
QString suggestedSavePath(const QString &stem, const QString &suffix, const QDateTime &now);
