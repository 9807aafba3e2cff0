// The one-shot completion behind the strip exchange's waits.
#include "strip/one_shot_completion.h"
#include "task_result.h"

#include <QTest>

namespace {

// The completion is taken by value, and copies share one state, so the test can complete its own
// copy and wake this one. The flag is a reference and must outlive the task.
QCoro::Task<int> awaitAndMark(OneShotCompletion<int> completion, bool &resumed) {
    const int value = co_await completion;
    resumed = true;
    co_return value;
}

} // namespace

class OneShotCompletionTest : public QObject {
    Q_OBJECT

private slots:
    void firstResultWins();
    void alreadyCompletedIsNotSuspended();
    void waiterResumesFromTheEventLoop();
};

void OneShotCompletionTest::firstResultWins() {
    const OneShotCompletion<int> completion;
    QVERIFY(!completion.isCompleted());
    QVERIFY(completion.complete(1));
    // The second result is turned down and changes nothing: the wait below still gets 1.
    QVERIFY(!completion.complete(2));
    QVERIFY(completion.isCompleted());

    bool resumed = false;
    QCOMPARE(runTask(awaitAndMark(completion, resumed)), 1);
}

void OneShotCompletionTest::alreadyCompletedIsNotSuspended() {
    const OneShotCompletion<int> completion;
    completion.complete(7);

    bool resumed = false;
    QCoro::Task<int> task = awaitAndMark(completion, resumed);
    // The task runs as soon as it is called, and a completed wait does not suspend, so the flag is
    // set before any event loop runs.
    QVERIFY(resumed);
    QCOMPARE(runTask(std::move(task)), 7);
}

void OneShotCompletionTest::waiterResumesFromTheEventLoop() {
    const OneShotCompletion<int> completion;
    bool resumed = false;
    QCoro::Task<int> task = awaitAndMark(completion, resumed);
    QVERIFY(!resumed);

    completion.complete(3);
    // Not inside complete(): the completer may still be in a signal of the
    // object the waiter goes on to delete.
    QVERIFY(!resumed);
    // Runs the event loop, which is what lets the waiter go on.
    QTRY_VERIFY(resumed);
    QCOMPARE(runTask(std::move(task)), 3);
}

QTEST_GUILESS_MAIN(OneShotCompletionTest)
#include "tst_one_shot_completion.moc"
