#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Writes a file the user chose, whole or not at all. On failure the reason
// in Arabic, for the dialog that asked for the path (the platform's English
// words go to the log).
std::optional<QString> saveFile(const QString &path, const QByteArray &bytes);

// Why a file could not be written at path, in Arabic, saying what the
// technician can change: for writers that write a file their own way.
QString saveFailureReason(const QString &path);
