#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <vector>

// Watches how promptly the event loop serves a short precise timer: each gap
// between two of its wake-ups is as long as the loop was kept from serving it
// (or the timer's period, when it was free). The longest gap is the longest
// stall. Beside each gap it notes the processor time the UI thread used in it,
// which tells the loop's own work from the thread merely not being scheduled
// on a busy machine.
class LoopStallProbe : public QObject {
public:
    explicit LoopStallProbe(std::chrono::milliseconds period = std::chrono::milliseconds(1));

    void start();
    void stop();

    // Gaps in nanoseconds since start(), in the order they occurred.
    const std::vector<std::int64_t> &gaps() const { return m_gaps; }
    std::int64_t longestGap() const;
    // The gap that the given fraction of all gaps does not exceed (nearest rank).
    std::int64_t gapPercentile(double fraction) const;
    // The most processor time the UI thread used within one gap, in nanoseconds.
    std::int64_t longestBusyGap() const { return m_longestBusy; }

private:
    void wokeUp();

    QTimer m_timer;
    std::int64_t m_lastWakeUp = 0;
    std::int64_t m_lastThreadTime = 0;
    std::int64_t m_longestBusy = 0;
    std::vector<std::int64_t> m_gaps;
};
