#pragma once

#include <QString>

// Writes one line of the engine's diagnostics to standard error so that every
// character arrives as it is: on a Windows console as UTF-16 (the console's
// code page would turn an Arabic folder name into question marks), anywhere
// else as UTF-8.
void writeDiagnosticLine(const QString &line);
