#pragma once

#include "process_group.h"
#include "process_result.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

// How long one run may take and how much it may write.
struct ProcessLimits {
    std::chrono::milliseconds timeLimit{30'000};
    qsizetype outputLimit = 1024 * 1024; // standard output and error together, in bytes
};

// Runs a program with an argument list, without a command interpreter in
// between: each item reaches the program as one argument. The child's standard
// input is closed at once; both output streams are read to their end and
// decoded from the code page console programs write in. Throws
// ProcessStartError when the program cannot be started, and
// ProcessCutShortError when it is killed: past the time limit, past the output
// limit, or stopped through the group it belongs to while it runs.
QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments, ProcessLimits limits = {},
                                      std::shared_ptr<ProcessGroup> group = {});

// Runs a program and waits for it without returning to the event loop, for
// the moment the loop will not turn again: the program is ending. Killed past
// the time limit. True when it ran and ended by itself in time; its output
// and exit code are not read.
bool runProcessBlocking(const QString &program, const QStringList &arguments,
                        std::chrono::milliseconds timeLimit);

// Starts a program without waiting for it or reading its output; whether it
// could be started is not reported.
void startDetachedIgnoringErrors(const QString &program, const QStringList &arguments);
