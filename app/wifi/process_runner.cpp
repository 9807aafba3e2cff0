#include "process_runner.h"

#include "process_output_text.h"
#include "process_start_error.h"

#include <QProcess>

#include <QCoro/QCoroProcess>
#include <QCoro/QCoroSignal>

QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start();
    process.closeWriteChannel();

    // A program that cannot be started never emits started() or finished(),
    // so leaving the starting state is what tells the two outcomes apart.
    while (process.state() == QProcess::Starting)
        co_await qCoro(&process, &QProcess::stateChanged);
    if (process.error() == QProcess::FailedToStart)
        throw ProcessStartError(QStringLiteral("%1: %2").arg(program, process.errorString()));

    co_await qCoro(process).waitForFinished(-1);

    ProcessResult result;
    result.exitCode = process.exitCode();
    result.standardOutput = decodeProcessOutput(process.readAllStandardOutput());
    result.standardError = decodeProcessOutput(process.readAllStandardError());
    co_return result;
}

void startDetachedIgnoringErrors(const QString &program, const QStringList &arguments) {
    QProcess::startDetached(program, arguments);
}
