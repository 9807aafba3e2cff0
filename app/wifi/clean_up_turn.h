#pragma once

#include "common/one_shot.h"

#include <optional>

// The clean-ups of one process run one after another, so a join that waits
// for the clean-ups before it does not begin while an earlier one may still
// remove its profile or take the PC off its network. A clean-up takes its
// turn when it begins, awaits earlier() and holds the turn until it is
// destroyed.
class CleanUpTurn {
public:
    CleanUpTurn();
    ~CleanUpTurn();
    CleanUpTurn(const CleanUpTurn &) = delete;
    CleanUpTurn &operator=(const CleanUpTurn &) = delete;

    // The end of the turn before this one; none when this is the first.
    const std::optional<OneShot<>> &earlier() const { return m_earlier; }

private:
    OneShot<> m_done;
    std::optional<OneShot<>> m_earlier;
};
