#include "process_runner.h"

#include "event_latch.h"
#include "process_output_text.h"
#include "process_start_error.h"

#include <QProcess>

QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);

    // A program that cannot be started never finishes: only the error tells.
    EventLatch ended;
    QObject::connect(&process, &QProcess::finished, &ended, &EventLatch::open);
    QObject::connect(&process, &QProcess::errorOccurred, &ended, [&ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended.open();
    });

    process.start();
    process.closeWriteChannel();
    co_await ended.opened();

    if (process.error() == QProcess::FailedToStart)
        throw ProcessStartError(QStringLiteral("%1: %2").arg(program, process.errorString()));

    ProcessResult result;
    result.exitCode = process.exitCode();
    result.standardOutput = decodeProcessOutput(process.readAllStandardOutput());
    result.standardError = decodeProcessOutput(process.readAllStandardError());
    co_return result;
}

void startDetachedIgnoringErrors(const QString &program, const QStringList &arguments) {
    QProcess::startDetached(program, arguments);
}
