#pragma once

#include <QByteArray>
#include <QString>

// Appends bytes to the end of a file in a single write, so that appends from
// several processes never mix within one line. A file that does not exist is
// created readable and writable by the current user only. When the file does
// not end in a line feed (a line cut short by a crash), one goes first, so the
// new line stands on its own. False with the reason when anything failed.
bool appendLine(const QString &path, const QByteArray &line, QString &error);
