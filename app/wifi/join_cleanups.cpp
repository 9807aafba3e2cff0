#include "join_cleanups.h"

#include "clean_up_turn.h"
#include "netsh_arguments.h"
#include "process_runner.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <exception>
#include <optional>
#include <utility>

namespace {

// Time for the stopped netsh runs to end before their changes are undone.
constexpr std::chrono::milliseconds stopWait{1'000};

// True when the run ended by itself within the time limit; its output and exit
// code are not read.
QCoro::Task<bool> ranInTime(QString program, QStringList arguments, std::shared_ptr<ProcessGroup> group) {
    try {
        const ProcessLimits limits{JoinCleanups::runLimit};
        co_await runProcess(std::move(program), std::move(arguments), limits, std::move(group));
        co_return true;
    } catch (const std::exception &) {
        co_return false;
    }
}

} // namespace

JoinCleanups::Pending::Pending(QString netshProgram, QString profileName, const QString &recordPath)
    : m_netshProgram(std::move(netshProgram))
    , m_profileName(std::move(profileName))
    , m_record(m_profileName.isEmpty() ? QString() : recordPath) {
    // The profile name is the network's name too.
    m_recordEntry = m_record.add(LeftBehind{m_profileName, m_profileName, QString()});
    ++joinsAlive();
}

JoinCleanups::Pending::~Pending() {
    --joinsAlive();
}

void JoinCleanups::Pending::cleanedUp() {
    m_record.remove(std::exchange(m_recordEntry, QString()));
}

JoinCleanups::JoinCleanups() {
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &JoinCleanups::finishBeforeQuit);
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

// The netsh runs of a clean-up, in order: each profile's removal, then
// leaving the network. A removal that ran lets its join go from the record.
struct JoinCleanups::Undoing {
    struct Run {
        QString program;
        QStringList arguments;
        std::shared_ptr<Pending> releases;
    };

    QList<Run> runs;
    qsizetype next = 0; // the first run not done yet
    QList<std::shared_ptr<Pending>> undone;
    // The run under way, to be stopped when the end of the program takes over.
    std::shared_ptr<ProcessGroup> running = std::make_shared<ProcessGroup>();
    bool finishedElsewhere = false;
};

QList<std::shared_ptr<JoinCleanups::Undoing>> &JoinCleanups::underWay() {
    static QList<std::shared_ptr<Undoing>> undoings;
    return undoings;
}

void JoinCleanups::start() {
    const QList<std::shared_ptr<Pending>> joins = pending();
    if (joins.isEmpty())
        return;
    auto undoing = std::make_shared<Undoing>();
    // The pass phrase goes first; Windows leaves a network whose profile goes,
    // and the disconnect covers a join that is still being made.
    for (const std::shared_ptr<Pending> &join : joins) {
        join->m_takenOver = true;
        if (join->m_profileName.isEmpty())
            undoing->undone.append(join);
        else
            undoing->runs.append(
                {join->m_netshProgram, NetshArguments::deleteProfile(join->m_profileName), join});
    }
    undoing->runs.append({joins.first()->m_netshProgram, NetshArguments::disconnect(), nullptr});
    // A profile being added while it is removed could come back after the
    // removal. The runs are killed, so they end at once.
    m_processes->stopAll(stopWait);
    for (const std::shared_ptr<Pending> &join : joins) {
        if (!join->m_documentPath.isEmpty())
            QFile::remove(join->m_documentPath);
    }
    underWay().append(undoing);
    // Runs on its own: it holds what it needs, not this object, which may go with its screen.
    undo(undoing);
}

std::atomic<int> &JoinCleanups::joinsAlive() {
    static std::atomic<int> alive{0};
    return alive;
}

bool JoinCleanups::idle() {
    return joinsAlive() == 0 && underWay().isEmpty();
}

QCoro::Task<> JoinCleanups::undo(std::shared_ptr<Undoing> undoing) {
    const CleanUpTurn turn;
    if (const std::optional<OneShot<>> earlier = turn.earlier())
        co_await *earlier;
    for (; !undoing->finishedElsewhere && undoing->next < undoing->runs.size(); ++undoing->next) {
        const Undoing::Run run = undoing->runs.at(undoing->next);
        const bool ran = co_await ranInTime(run.program, run.arguments, undoing->running);
        if (undoing->finishedElsewhere)
            co_return;
        if (ran && run.releases)
            undoing->undone.append(run.releases);
    }
    if (!undoing->finishedElsewhere)
        release(*undoing);
}

void JoinCleanups::finishAll() {
    const QList<std::shared_ptr<Undoing>> undoings = underWay();
    for (const std::shared_ptr<Undoing> &undoing : undoings) {
        undoing->finishedElsewhere = true;
        // The run it was waiting for is done again, to its end.
        undoing->running->stopAll(stopWait);
        for (; undoing->next < undoing->runs.size(); ++undoing->next) {
            const Undoing::Run &run = undoing->runs.at(undoing->next);
            if (runProcessBlocking(run.program, run.arguments, runLimit) && run.releases)
                undoing->undone.append(run.releases);
        }
        release(*undoing);
    }
}

void JoinCleanups::release(Undoing &undoing) {
    // A profile whose removal did not run stays in the record for the next start.
    for (const std::shared_ptr<Pending> &join : std::as_const(undoing.undone))
        join->cleanedUp();
    underWay().removeIf(
        [&undoing](const std::shared_ptr<Undoing> &entry) { return entry.get() == &undoing; });
}

void JoinCleanups::finishBeforeQuit() {
    start();
    finishAll();
}
