// Where the time of one provisioning goes.
#include "journal/stage_clock.h"

#include <QTest>

using Stage = ProvisionStage;

namespace {

// A moment the given number of seconds after 10:00, so the tests can write times as plain offsets:
// second(70) is 10:01:10.
QDateTime second(int value) {
    return QDateTime(QDate(2024, 5, 1), QTime(10, 0)).addSecs(value);
}

} // namespace

class StageClockTest : public QObject {
    Q_OBJECT

private slots:
    void timeGoesToTheStageEntered();
    void aClockSetBackAddsNothing();
};

void StageClockTest::timeGoesToTheStageEntered() {
    StageClock clock;
    QVERIFY(!clock.running());
    clock.enter(Stage::strip, second(10));
    clock.enter(Stage::router, second(40));
    clock.enter(Stage::router, second(50)); // already there: changes nothing
    clock.enter(Stage::search, second(70));
    clock.enter(Stage::router, second(75)); // the router fields edited again
    clock.enter(Stage::search, second(80));
    clock.enter(Stage::sending, second(84));
    clock.enter(Stage::linking, second(90));

    QVERIFY(clock.running());
    QCOMPARE(clock.started(), second(10));
    // Strip runs from 10 to 40, 30 s. Router gets 40 to 70 and 75 to 80, 35 s. Search gets 70 to
    // 75 and 80 to 84, 9 s. Sending takes 84 to 90, 6 s, and linking is still open, so it counts
    // up to the asked moment: 150 - 90 = 60 s.
    QCOMPARE(clock.secondsUntil(second(150)), (StageSeconds{30, 35, 9, 6, 60}));

    clock.clear();
    QVERIFY(!clock.running());
    QCOMPARE(clock.secondsUntil(second(200)), StageSeconds{});
}

void StageClockTest::aClockSetBackAddsNothing() {
    StageClock clock;
    clock.enter(Stage::strip, second(100));
    clock.enter(Stage::router, second(40));
    // Strip would come to 40 - 100 = -60 s and counts as 0. Router is measured from the new,
    // earlier time: 50 - 40 = 10 s.
    QCOMPARE(clock.secondsUntil(second(50)), (StageSeconds{0, 10, 0, 0, 0}));
}

QTEST_GUILESS_MAIN(StageClockTest)
#include "tst_stage_clock.moc"
