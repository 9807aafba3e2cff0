// Where the time of one provisioning goes.
#include "journal/stage_clock.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Stage = ProvisionStage;

namespace {

// A point in time so many seconds after ten o'clock on a fixed day. The tests deal in differences,
// so second(40) after second(10) is 30 seconds.
QDateTime second(int value) {
    return QDateTime(QDate(2024, 5, 1), QTime(10, 0)).addSecs(value);
}

} // namespace

class StageClockTest : public QObject {
    Q_OBJECT

private slots:
    void timeGoesToTheStageEntered();
    void aClockSetBackAddsNothing();
    void heldClockStandsStillUntilTheNextStage();
    void closingLineAndHistoryShareTheirSeconds_data();
    void closingLineAndHistoryShareTheirSeconds();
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
    // Visits to the same stage add up: strip 10 to 40 is 30; router 40 to 70 and 75 to 80 is 35;
    // search 70 to 75 and 80 to 84 is 9; sending 84 to 90 is 6; linking 90 to 150 is 60.
    QCOMPARE(clock.secondsUntil(second(150)), (StageSeconds{30, 35, 9, 6, 60}));

    clock.clear();
    QVERIFY(!clock.running());
    QCOMPARE(clock.secondsUntil(second(200)), StageSeconds{});
}

void StageClockTest::aClockSetBackAddsNothing() {
    StageClock clock;
    clock.enter(Stage::strip, second(100));
    clock.enter(Stage::router, second(40));
    // The strip stage would come to 40 - 100 = -60 seconds and counts as 0. The router stage
    // starts from the new time, so 40 to 50 gives its 10.
    QCOMPARE(clock.secondsUntil(second(50)), (StageSeconds{0, 10, 0, 0, 0}));
}

void StageClockTest::heldClockStandsStillUntilTheNextStage() {
    StageClock clock;
    clock.hold(second(5)); // not running: nothing to hold
    clock.enter(Stage::sending, second(10));
    clock.enter(Stage::linking, second(20));
    clock.hold(second(80));
    clock.hold(second(90)); // held already: the first time stays
    // Linking ran from 20 until it was held at 80, which makes 60. Asking at 200 adds nothing to
    // it.
    QCOMPARE(clock.secondsUntil(second(200)), (StageSeconds{0, 0, 0, 10, 60}));
    // A retry in the same stage goes on, the time held counted to it.
    clock.enter(Stage::linking, second(110));
    // Entering the same stage again ends the hold: linking now counts from 20 to 120, including
    // the 30 seconds held between 80 and 110.
    QCOMPARE(clock.secondsUntil(second(120)), (StageSeconds{0, 0, 0, 10, 100}));
}

void StageClockTest::closingLineAndHistoryShareTheirSeconds_data() {
    QTest::addColumn<QTime>("started");
    QTest::addColumn<QTime>("ended");
    QTest::addColumn<QString>("duration");
    QTest::newRow("whole seconds") << QTime(10, 0, 0) << QTime(10, 1, 0) << u"1:00"_s;
    // 59.2 s of milliseconds, a minute on the clock the journal keeps.
    QTest::newRow("milliseconds across a second")
        << QTime(10, 0, 0, 900) << QTime(10, 1, 0, 100) << u"1:00"_s;
    // 59.8 seconds, yet not rounded up: both times lose their milliseconds first, and 10:00:59
    // less 10:00:00 is 59.
    QTest::newRow("milliseconds within a second")
        << QTime(10, 0, 0, 100) << QTime(10, 0, 59, 900) << u"0:59"_s;
    QTest::newRow("past an hour") << QTime(10, 0, 0) << QTime(11, 2, 5) << u"1:02:05"_s;
    QTest::newRow("clock set back") << QTime(10, 0, 5) << QTime(10, 0, 0) << u"0:00"_s;
}

void StageClockTest::closingLineAndHistoryShareTheirSeconds() {
    QFETCH(QTime, started);
    QFETCH(QTime, ended);
    QFETCH(QString, duration);
    JournalEntry entry;
    entry.started = QDateTime(QDate(2024, 5, 1), started);
    entry.ended = QDateTime(QDate(2024, 5, 1), ended);
    // The entry still has its milliseconds here and has lost them once read back. Both must give
    // the same text, so secondsTaken() has to work on whole seconds from the start.
    QCOMPARE(durationText(secondsTaken(entry)), duration);
    // As the history reads it back from the journal's line.
    const std::optional<JournalEntry> stored = JournalEntry::fromJson(entry.toJson());
    // Ends the test if the line was not accepted, before `stored` is dereferenced.
    QVERIFY(stored);
    QCOMPARE(durationText(secondsTaken(*stored)), duration);
}

QTEST_GUILESS_MAIN(StageClockTest)
#include "tst_stage_clock.moc"
