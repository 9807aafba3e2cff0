/*
 * Suspends the awaiting coroutine on a one-shot timer kept in its own frame.
 */
#include "precise_sleep.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

QCoro::Task<> sleepPrecisely(std::chrono::milliseconds duration) {
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}
