/*
 * Keeps the list of running processes that can be stopped together. A Membership enters its run on
 * construction and takes it out on destruction, while stopAll kills whatever is listed at that
 * moment.
 */
#include "process_group.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>

void ProcessGroup::stopAll(std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    // A stopped run leaves the group once its coroutine resumes; until then it
    // is only waited for.
    const QList<Run> runs = m_runs;
    for (const Run &run : runs)
        run.stop();
    // Waiting starts only after every kill, and the waits share one deadline: of 1000 ms, a first
    // wait of 300 leaves 700.
    for (const Run &run : runs) {
        if (run.process->state() != QProcess::NotRunning)
            run.process->waitForFinished(int(std::max<qint64>(deadline.remainingTime(), 0)));
    }
}

ProcessGroup::Membership::Membership(std::shared_ptr<ProcessGroup> group, QProcess *process,
                                     std::function<void()> stop)
    : m_group(std::move(group))
    , m_process(process) {
    // Tests the member because the parameter has been moved from; without a group, nothing is
    // registered.
    if (m_group)
        m_group->m_runs.append(Run{process, std::move(stop)});
}

ProcessGroup::Membership::~Membership() {
    if (!m_group)
        return;
    m_group->m_runs.removeIf([this](const Run &run) { return run.process == m_process; });
}
