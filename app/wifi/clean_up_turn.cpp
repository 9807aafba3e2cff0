#include "clean_up_turn.h"

#include <utility>

namespace {

// The end of the latest clean-up this process started.
std::optional<OneShot<>> &latestTurn() {
    static std::optional<OneShot<>> latest;
    return latest;
}

} // namespace

CleanUpTurn::CleanUpTurn()
    : m_earlier(std::exchange(latestTurn(), m_done)) {}

CleanUpTurn::~CleanUpTurn() {
    m_done.complete();
}
