#include "join_cleanups.h"

#include "netsh_arguments.h"
#include "process_runner.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// Time for the stopped netsh runs to end before their changes are undone.
constexpr std::chrono::milliseconds stopWait{1'000};

} // namespace

JoinCleanups::JoinCleanups() {
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &JoinCleanups::runNow);
}

std::shared_ptr<JoinCleanups::Pending> JoinCleanups::begin(QString netshProgram, QString profileName) {
    m_joins.removeIf([](const std::weak_ptr<Pending> &join) { return join.expired(); });
    auto join = std::make_shared<Pending>(std::move(netshProgram), std::move(profileName));
    m_joins.append(join);
    return join;
}

QList<std::shared_ptr<JoinCleanups::Pending>> JoinCleanups::pending() const {
    QList<std::shared_ptr<Pending>> joins;
    for (const std::weak_ptr<Pending> &entry : m_joins) {
        if (const std::shared_ptr<Pending> join = entry.lock(); join && !join->m_takenOver)
            joins.append(join);
    }
    return joins;
}

bool JoinCleanups::hasPending() const {
    return !pending().isEmpty();
}

void JoinCleanups::runNow() {
    const QList<std::shared_ptr<Pending>> joins = pending();
    if (joins.isEmpty())
        return;
    for (const std::shared_ptr<Pending> &join : joins)
        join->m_takenOver = true;
    // A profile being added while it is removed could come back after the removal.
    m_processes->stopAll(stopWait);
    for (const std::shared_ptr<Pending> &join : joins) {
        if (!join->m_documentPath.isEmpty())
            QFile::remove(join->m_documentPath);
    }
    // The pass phrase goes first; Windows leaves a network whose profile goes,
    // and the disconnect covers a join that is still being made.
    for (const std::shared_ptr<Pending> &join : joins) {
        if (!join->m_profileName.isEmpty())
            runProcessBlocking(join->m_netshProgram, NetshArguments::deleteProfile(join->m_profileName),
                               runLimit);
    }
    runProcessBlocking(joins.first()->m_netshProgram, NetshArguments::disconnect(), runLimit);
}
