#pragma once

#include <QString>

// What one run of a command-line program left behind.
struct ProcessResult {
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// A failed run in one piece of text for the operation log: standard error, a
// line feed and standard output, trimmed; "exit code N" when both are empty.
QString processTail(const ProcessResult &result);
