/*
 * Measures event loop stalls by noting, at every timeout of a repeating timer, the wall time and
 * the thread's processor time since the previous one. start() drops the earlier results and takes
 * the first reference readings; the results stay readable after stop().
 */
#include "loop_stall_probe.h"

#include "bench_measures.h"

#include <algorithm>
#include <cmath>

LoopStallProbe::LoopStallProbe(std::chrono::milliseconds period) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(period);
    connect(&m_timer, &QTimer::timeout, this, &LoopStallProbe::wokeUp);
}

void LoopStallProbe::start() {
    m_gaps.clear();
    m_longestBusy = 0;
    m_lastThreadTime = BenchMeasures::threadProcessorNanoseconds();
    m_lastWakeUp = BenchMeasures::monotonicNanoseconds();
    m_timer.start();
}

void LoopStallProbe::stop() {
    m_timer.stop();
}

void LoopStallProbe::wokeUp() {
    // One pair of readings ends this gap and begins the next, so no time falls between two gaps.
    const std::int64_t now = BenchMeasures::monotonicNanoseconds();
    const std::int64_t threadTime = BenchMeasures::threadProcessorNanoseconds();
    m_gaps.push_back(now - m_lastWakeUp);
    m_longestBusy = std::max(m_longestBusy, threadTime - m_lastThreadTime);
    m_lastWakeUp = now;
    m_lastThreadTime = threadTime;
}

std::int64_t LoopStallProbe::longestGap() const {
    return m_gaps.empty() ? 0 : *std::max_element(m_gaps.begin(), m_gaps.end());
}

std::int64_t LoopStallProbe::gapPercentile(double fraction) const {
    if (m_gaps.empty())
        return 0;
    std::vector<std::int64_t> sorted = m_gaps;
    std::sort(sorted.begin(), sorted.end());
    // With 250 gaps and a fraction of 0.99 the rank is ceil(247.5) = 248, hence index 247. The
    // clamp turns rank 0, from a fraction of 0, into the smallest gap.
    const auto rank = size_t(std::ceil(fraction * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
