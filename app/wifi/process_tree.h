#pragma once

#include <QtGlobal>

class QProcess;

// A started program and every program it starts in turn, killed as one: a
// netsh cut short at its limit must not leave a child of its own running.
// Elsewhere than on Windows the program leads a process group of its own; on
// Windows it starts suspended, joins a job object, and only then runs, so
// nothing it starts can escape the job.
class ProcessTree {
public:
    // Prepares the process before it is started.
    explicit ProcessTree(QProcess &process);
    ~ProcessTree();

    ProcessTree(const ProcessTree &) = delete;
    ProcessTree &operator=(const ProcessTree &) = delete;

    // Call right after QProcess::start().
    void started();

    // Kills the program and whatever of its descendants still runs.
    void kill();

private:
    QProcess &m_process;
#ifdef Q_OS_WIN
    void *m_job = nullptr;
#endif
};
