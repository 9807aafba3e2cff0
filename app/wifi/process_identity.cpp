/*
 * Compares a remembered process with whatever now runs under its id, using the platform's
 * runningProcessIdentity.
 */
#include "process_identity.h"

#include <QCoreApplication>

ProcessIdentity currentProcessIdentity() {
    // Read once: the start of this process does not change.
    static const ProcessIdentity current =
        runningProcessIdentity(QCoreApplication::applicationPid())
            .value_or(ProcessIdentity{QCoreApplication::applicationPid(), ProcessIdentity::unknownStart});
    return current;
}

bool isRunning(const ProcessIdentity &process) {
    const std::optional<ProcessIdentity> running = runningProcessIdentity(process.id);
    // A different known start means the id was reused. A remembered unknownStart matches only if
    // the start is still unreadable.
    return running &&
           (running->started == process.started || running->started == ProcessIdentity::unknownStart);
}
