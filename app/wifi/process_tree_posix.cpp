#include "process_tree.h"

#include <QProcess>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

ProcessTree::ProcessTree(QProcess &process)
    : m_process(process) {
    // In the child, before the program runs: its group then holds the
    // program and everything it starts, unless they leave it on purpose.
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

ProcessTree::~ProcessTree() = default;

void ProcessTree::started() {}

void ProcessTree::kill() {
    // The program's own id names its group; while the program has not been
    // waited for, neither number can go to another process.
    const qint64 id = m_process.processId();
    if (id > 0)
        ::kill(-pid_t(id), SIGKILL);
    // A child killed before it reached setpgid is not a group yet.
    m_process.kill();
}
