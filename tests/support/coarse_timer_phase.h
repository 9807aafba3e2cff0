#pragma once

#include <chrono>

// Qt's coarse timers (the default kind) wake up at a "round" moment within
// 5 % of their interval, earlier or later depending on where in the second
// they were started. This waits for the moment of the second at which a
// coarse timer of the given interval, started now, rounds furthest towards
// early. A limit started right after it ends early if it is coarse, so a test
// that a limit never ends early fails every time instead of now and then.
// The interval must be a whole number of seconds.
void waitForEarlyRoundingPhase(std::chrono::milliseconds interval);
