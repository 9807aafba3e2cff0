#pragma once

#include <QList>

#include <chrono>
#include <functional>
#include <memory>

class QProcess;

// The runs of one owner that may have to be stopped before they end by
// themselves: when the program ends in the middle of a join, its netsh runs
// are stopped before the clean-up undoes what they did. A run belongs to the
// group from its start until it has ended.
class ProcessGroup {
public:
    // Kills every run of the group and waits until each has ended, at most
    // `wait` altogether, without returning to the event loop. The stopped runs
    // fail with ProcessCutShortError.
    void stopAll(std::chrono::milliseconds wait);

    bool isEmpty() const { return m_runs.isEmpty(); }

    // While the membership lives, the process is in the group; `stop` kills it.
    class Membership {
    public:
        Membership() = default;
        Membership(std::shared_ptr<ProcessGroup> group, QProcess *process, std::function<void()> stop);
        ~Membership();
        Membership(const Membership &) = delete;
        Membership &operator=(const Membership &) = delete;

    private:
        std::shared_ptr<ProcessGroup> m_group;
        QProcess *m_process = nullptr;
    };

private:
    struct Run {
        QProcess *process;
        std::function<void()> stop;
    };

    QList<Run> m_runs;
};
