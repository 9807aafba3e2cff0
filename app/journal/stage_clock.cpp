#include "stage_clock.h"

#include <algorithm>

namespace {

double secondsBetween(const QDateTime &from, const QDateTime &to) {
    // A wall clock set back while the run goes on adds nothing rather than taking time away.
    return std::max<qint64>(0, from.msecsTo(to)) / 1000.0;
}

} // namespace

void StageClock::enter(ProvisionStage stage, const QDateTime &now) {
    m_heldAt.reset();
    if (m_stage == stage)
        return;
    if (!m_started)
        m_started = now;
    m_seconds = secondsUntil(now);
    m_stage = stage;
    m_stageEntered = now;
}

StageSeconds StageClock::secondsUntil(const QDateTime &now) const {
    StageSeconds seconds = m_seconds;
    if (m_stage)
        seconds[static_cast<std::size_t>(*m_stage)] += secondsBetween(m_stageEntered, m_heldAt.value_or(now));
    return seconds;
}

void StageClock::hold(const QDateTime &now) {
    if (running() && !m_heldAt)
        m_heldAt = now;
}

void StageClock::clear() {
    *this = StageClock();
}
