#include "coarse_timer_phase.h"

#include <QDeadlineTimer>
#include <QThread>

void waitForEarlyRoundingPhase(std::chrono::milliseconds interval) {
    // Qt rounds a coarse wake-up by at most a twentieth of the interval. For
    // whole seconds of 5 s and more it rounds down whenever the wake-up falls
    // in the first half of a second, else towards the nearest half second;
    // either way, in the middle between that bound and the second quarter it
    // rounds down by the full twentieth. The wake-up falls where in the second
    // the start does, the interval being whole seconds.
    const qint64 rounding = interval.count() / 20;
    const qint64 upper = interval.count() >= 5000 ? 500 : 250;
    const qint64 middle = (rounding + upper) / 2;
    const qint64 margin = (upper - rounding) / 4;
    for (int attempt = 0; attempt < 2000; ++attempt) {
        const qint64 phase = QDeadlineTimer::current(Qt::PreciseTimer).deadline() % 1000;
        if (phase >= middle - margin && phase <= middle + margin)
            return;
        QThread::usleep(500);
    }
}
