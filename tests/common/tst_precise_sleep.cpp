// The fixed-length pauses of a provisioning: never shorter than asked, even
// where a coarse timer would snap the end to a "round" moment before it.
#include "common/precise_sleep.h"
#include "task_result.h"

#include <QElapsedTimer>
#include <QTest>

using namespace std::chrono_literals;

class PreciseSleepTest : public QObject {
    Q_OBJECT

private slots:
    void neverEndsEarly_data();
    void neverEndsEarly();
};

void PreciseSleepTest::neverEndsEarly_data() {
    QTest::addColumn<int>("milliseconds");
    // From 100 ms on a coarse timer may end up to 5 % early; several waits in a
    // row start at different moments, so some of them would.
    QTest::newRow("0 ms") << 0;
    QTest::newRow("20 ms") << 20;
    QTest::newRow("100 ms") << 100;
    QTest::newRow("130 ms") << 130;
}

void PreciseSleepTest::neverEndsEarly() {
    QFETCH(int, milliseconds);
    const std::chrono::milliseconds duration(milliseconds);
    for (int wait = 0; wait < 8; ++wait) {
        QElapsedTimer clock;
        clock.start();
        runTask(sleepPrecisely(duration));
        const auto elapsed = std::chrono::nanoseconds(clock.nsecsElapsed());
        QVERIFY2(elapsed >= duration,
                 qPrintable(QStringLiteral("wait %1 took %2 ns").arg(wait).arg(elapsed.count())));
        // A few milliseconds of lateness between the waits spread their starts.
        QTest::qWait(wait + 3);
    }
}

QTEST_GUILESS_MAIN(PreciseSleepTest)
#include "tst_precise_sleep.moc"
