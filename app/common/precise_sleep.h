#pragma once

#include <QCoro/QCoroTask>

#include <chrono>

// Waits the given time on the event loop. Qt's timers are coarse by default:
// a wait of a second or more may end up to 5 % early or late, snapped to a
// "round" moment. The pauses of a provisioning (between two looks at the
// joined network, between two claims) are fixed lengths, so they use a
// precise timer, which never ends early.
QCoro::Task<> sleepPrecisely(std::chrono::milliseconds duration);
