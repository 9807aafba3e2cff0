#pragma once

#include <QByteArray>
#include <QString>

// Decodes what a console program wrote. On Windows that is the console output
// code page (the OEM page when there is no console), which is not the ANSI
// page and not UTF-8; elsewhere the locale's encoding.
QString decodeProcessOutput(const QByteArray &bytes);
