#pragma once

#include "left_behind_record.h"
#include "process_group.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <atomic>
#include <chrono>
#include <memory>

// What the network joins under way have changed on the PC and must not
// outlive the program or the screen that started them: the router profile,
// which holds the pass phrase, and the join itself. A join registers before it
// changes anything and lets go once it has undone or kept its changes itself.
// Whatever comes first, the end of the screen (start()) or of the program
// (finishAll(), also at the application's aboutToQuit), undoes what is still
// pending: the joins' netsh runs are stopped, the profiles removed and the PC
// leaves the network. For a screen that goes while the program goes on, that
// runs on the event loop after the clean-ups this process started before it;
// at the end of the program, what is still to do runs at once, waited for
// without the event loop, which may not turn again. Each netsh run is bounded.
//
// Should the program die first, the record of what joins leave behind still
// names the join's profile: a join that adds one is entered there before it
// adds it, and leaves the record once its own clean-up or this one has run.
class JoinCleanups : public QObject {
public:
    // One join under way; registered while its owner holds it.
    class Pending {
    public:
        // A join that adds a profile is entered in the record at recordPath
        // (none when empty) as the profile to remove and the network to leave.
        Pending(QString netshProgram, QString profileName, const QString &recordPath = QString());

        // True once the clean-up has run in the join's place: the join must
        // change nothing more and has nothing left to undo.
        bool takenOver() const { return m_takenOver; }

        // The profile document the join has written; it holds the pass
        // phrase, so the clean-up removes it too if it is still there.
        void setDocumentPath(const QString &path) { m_documentPath = path; }

        // The join has left the network and removed its profile itself: its
        // entry leaves the record. A join whose clean-up failed keeps it, so
        // the next start of the program tries again.
        void cleanedUp();

        Pending(const Pending &) = delete;
        Pending &operator=(const Pending &) = delete;
        ~Pending();

    private:
        friend class JoinCleanups;

        QString m_netshProgram;
        QString m_profileName; // empty: the join adds no profile to remove
        QString m_documentPath;
        bool m_takenOver = false;
        LeftBehindRecord m_record;
        QString m_recordEntry;
    };

    // Each netsh run of the clean-up may take this long.
    static constexpr std::chrono::milliseconds runLimit{2'500};

    JoinCleanups();

    // Registers a join that uses netshProgram; profileName is the profile it
    // adds, or empty when the PC has only to leave the network. recordPath
    // names the record of what joins leave behind; empty: none is kept.
    std::shared_ptr<Pending> begin(QString netshProgram, QString profileName,
                                   const QString &recordPath = QString());

    // The netsh runs of the joins, to be stopped before the clean-up.
    std::shared_ptr<ProcessGroup> processes() const { return m_processes; }

    // Starts undoing what the pending joins changed and returns at once; the
    // joins change nothing more from now on.
    void start();

    // Ends every clean-up this process started before it is done, now: for
    // the end of the program. Returns once each has run or its time is up.
    static void finishAll();
    // True when no join of this process is under way or still held, and no
    // clean-up is left to run: nothing this process started will change the
    // PC's Wi-Fi any more (what a harness that swaps the Wi-Fi waits for).
    static bool idle();

private:
    // One clean-up under way.
    struct Undoing;

    QList<std::shared_ptr<Pending>> pending() const;
    void finishBeforeQuit();
    static QList<std::shared_ptr<Undoing>> &underWay();
    static std::atomic<int> &joinsAlive();
    static QCoro::Task<> undo(std::shared_ptr<Undoing> undoing);
    static void release(Undoing &undoing);

    std::shared_ptr<ProcessGroup> m_processes = std::make_shared<ProcessGroup>();
    QList<std::weak_ptr<Pending>> m_joins;
};
