#include "join_cleanups.h"

#include "netsh_arguments.h"
#include "process_runner.h"

#include <QCoreApplication>
#include <QFile>

#include <utility>

namespace {

// Time for the stopped netsh runs to end before their changes are undone.
constexpr std::chrono::milliseconds stopWait{1'000};

} // namespace

JoinCleanups::Pending::Pending(QString netshProgram, QString profileName, const QString &recordPath)
    : m_netshProgram(std::move(netshProgram))
    , m_profileName(std::move(profileName))
    , m_record(m_profileName.isEmpty() ? QString() : recordPath) {
    // The profile name is the network's name too.
    m_recordEntry = m_record.add(LeftBehind{m_profileName, m_profileName, QString()});
}

void JoinCleanups::Pending::cleanedUp() {
    m_record.remove(std::exchange(m_recordEntry, QString()));
}

JoinCleanups::JoinCleanups() {
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &JoinCleanups::runNow);
}

std::shared_ptr<JoinCleanups::Pending> JoinCleanups::begin(QString netshProgram, QString profileName,
                                                           const QString &recordPath) {
    m_joins.removeIf([](const std::weak_ptr<Pending> &join) { return join.expired(); });
    auto join = std::make_shared<Pending>(std::move(netshProgram), std::move(profileName), recordPath);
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
    QList<std::shared_ptr<Pending>> undone;
    for (const std::shared_ptr<Pending> &join : joins) {
        if (join->m_profileName.isEmpty() ||
            runProcessBlocking(join->m_netshProgram, NetshArguments::deleteProfile(join->m_profileName),
                               runLimit))
            undone.append(join);
    }
    runProcessBlocking(joins.first()->m_netshProgram, NetshArguments::disconnect(), runLimit);
    // A profile whose removal did not run stays in the record for the next start.
    for (const std::shared_ptr<Pending> &join : std::as_const(undone))
        join->cleanedUp();
}
