#pragma once

#include "process_result.h"

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

// Runs a program with an argument list, without a command interpreter in
// between: each item reaches the program as one argument. The child's standard
// input is closed at once; both output streams are read to their end and
// decoded from the code page console programs write in. There is no time
// limit. Throws ProcessStartError when the program cannot be started.
QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments);

// Starts a program without waiting for it or reading its output; whether it
// could be started is not reported.
void startDetachedIgnoringErrors(const QString &program, const QStringList &arguments);
