#include "process_runner.h"

#include "common/one_shot.h"
#include "process_cut_short_error.h"
#include "process_output_text.h"
#include "process_start_error.h"
#include "process_tree.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>

namespace {

int remainingMilliseconds(const QDeadlineTimer &deadline) {
    return int(std::max<qint64>(deadline.remainingTime(), 0));
}

} // namespace

QCoro::Task<ProcessResult> runProcess(QString program, QStringList arguments, ProcessLimits limits,
                                      std::shared_ptr<ProcessGroup> group) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A run cut short takes whatever the program started with it.
    ProcessTree tree(process);

    // The context of every connection below: it goes before the process, whose
    // destructor may still signal into this frame's other locals.
    QObject listening;
    // A program that cannot be started never finishes: only the error tells.
    const OneShot<> ended;
    QObject::connect(&process, &QProcess::finished, &listening, [ended] { ended.complete(); });
    QObject::connect(&process, &QProcess::errorOccurred, &listening, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended.complete();
    });

    // Why the run was cut short; empty while it runs or once it ended by itself.
    QString cutShort;
    const auto stop = [&process, &tree, &cutShort](const QString &reason) {
        if (!cutShort.isEmpty())
            return;
        cutShort = reason;
        if (process.state() != QProcess::NotRunning)
            tree.kill();
    };

    // The output is taken as it comes, so a flood is stopped at the limit
    // instead of piling up in the process's buffers.
    QByteArray output;
    QByteArray errors;
    const auto take = [&] {
        output += process.readAllStandardOutput();
        errors += process.readAllStandardError();
        if (output.size() + errors.size() > limits.outputLimit)
            stop(QStringLiteral("wrote more than %1 bytes").arg(limits.outputLimit));
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &listening, take);
    QObject::connect(&process, &QProcess::readyReadStandardError, &listening, take);

    QTimer deadline;
    deadline.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the limit is a promise.
    deadline.setTimerType(Qt::PreciseTimer);
    // A run that has ended, though its coroutine has not resumed yet, is over:
    // neither the time limit nor the group cuts it short any more.
    QObject::connect(&deadline, &QTimer::timeout, &listening, [&] {
        if (process.state() != QProcess::NotRunning)
            stop(QStringLiteral("did not finish within %1 seconds")
                     .arg(double(limits.timeLimit.count()) / 1000.0));
    });
    const ProcessGroup::Membership membership(group, &process, [&] {
        if (process.state() != QProcess::NotRunning)
            stop(QStringLiteral("was stopped"));
    });
    process.start();
    tree.started();
    process.closeWriteChannel();
    deadline.start(limits.timeLimit);
    co_await ended;
    deadline.stop();

    if (process.error() == QProcess::FailedToStart)
        throw ProcessStartError(QStringLiteral("%1: %2").arg(program, process.errorString()));
    if (cutShort.isEmpty())
        take();
    if (!cutShort.isEmpty())
        throw ProcessCutShortError(QStringLiteral("%1 %2").arg(program, cutShort));

    ProcessResult result;
    result.exitCode = process.exitCode();
    result.standardOutput = decodeProcessOutput(output);
    result.standardError = decodeProcessOutput(errors);
    co_return result;
}

bool runProcessBlocking(const QString &program, const QStringList &arguments,
                        std::chrono::milliseconds timeLimit) {
    const QDeadlineTimer deadline(timeLimit);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Nobody reads the output, so it must not fill a pipe and hold the child up.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    ProcessTree tree(process);
    process.start();
    tree.started();
    process.closeWriteChannel();
    if (!process.waitForStarted(remainingMilliseconds(deadline)))
        return false;
    if (process.waitForFinished(remainingMilliseconds(deadline)))
        return process.exitStatus() == QProcess::NormalExit;
    tree.kill();
    process.waitForFinished(1000);
    return false;
}

void startDetachedIgnoringErrors(const QString &program, const QStringList &arguments) {
    QProcess::startDetached(program, arguments);
}
