#pragma once

#include "journal/journal_entry.h"

#include <QDateTime>

#include <optional>

// Where the time of one provisioning goes. It starts at the first enter();
// from then on the time between two calls belongs to the stage entered by
// the first of them. Entering the stage it is already in changes nothing.
// hold() stops the count where a provisioning's outcome was written (the
// countdown ran out); the next enter() goes on from there, the time held
// counted to the stage it was in.
class StageClock {
public:
    bool running() const { return m_started.has_value(); }
    QDateTime started() const { return m_started.value_or(QDateTime()); }
    std::optional<ProvisionStage> stage() const { return m_stage; }

    void enter(ProvisionStage stage, const QDateTime &now);
    void hold(const QDateTime &now);
    // Seconds per stage up to now, the current stage's share included.
    StageSeconds secondsUntil(const QDateTime &now) const;
    // Forgets everything; the next enter() starts a new provisioning.
    void clear();

private:
    std::optional<QDateTime> m_started;
    std::optional<ProvisionStage> m_stage;
    QDateTime m_stageEntered;
    std::optional<QDateTime> m_heldAt;
    StageSeconds m_seconds{};
};
