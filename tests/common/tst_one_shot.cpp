// The one-shot value every wait for a signal, a dialog or a socket rests on:
// delivered once, resumed from the event loop, and harmless to a waiter that
// is destroyed mid-wait.
#include "common/one_shot.h"
#include "task_result.h"

#include <QTest>

#include <coroutine>
#include <exception>
#include <utility>

namespace {

QCoro::Task<int> awaitAndCount(OneShot<int> shot, int &resumed) {
    const int value = co_await shot;
    ++resumed;
    co_return value;
}

// A coroutine whose frame its owner destroys, even while it waits. QCoro's
// task lets a suspended frame live on; this one does not, like any frame that
// is torn down before its wait ends.
class OwnedFrame {
public:
    struct promise_type {
        OwnedFrame get_return_object() {
            return OwnedFrame(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    explicit OwnedFrame(std::coroutine_handle<promise_type> frame)
        : m_frame(frame) {}
    OwnedFrame(const OwnedFrame &) = delete;
    OwnedFrame &operator=(const OwnedFrame &) = delete;
    ~OwnedFrame() { destroy(); }

    void destroy() {
        if (m_frame)
            std::exchange(m_frame, {}).destroy();
    }

private:
    std::coroutine_handle<promise_type> m_frame;
};

// Counts the frames still alive, so a test sees the frame really went.
struct FrameAlive {
    int &alive;
    explicit FrameAlive(int &count)
        : alive(count) {
        ++alive;
    }
    ~FrameAlive() { --alive; }
};

OwnedFrame awaitInOwnedFrame(OneShot<int> shot, int &resumed, int &alive) {
    const FrameAlive guard(alive);
    co_await shot;
    ++resumed;
}

} // namespace

class OneShotTest : public QObject {
    Q_OBJECT

private slots:
    void deliversTheFirstValueOnce_data();
    void deliversTheFirstValueOnce();
    void valueBeforeTheWaitIsTakenWithoutSuspending();
    void resumesFromTheEventLoopNotInsideComplete();
    void waiterDestroyedMidWaitIsNeverResumed_data();
    void waiterDestroyedMidWaitIsNeverResumed();
    void copyOutlivingTheOriginalEndsTheWait();
    void completeAndForgetDeliversOnceThenForgets();
};

void OneShotTest::deliversTheFirstValueOnce_data() {
    QTest::addColumn<bool>("awaitFirst");
    QTest::newRow("completed twice before the wait") << false;
    QTest::newRow("completed twice during the wait") << true;
}

void OneShotTest::deliversTheFirstValueOnce() {
    QFETCH(bool, awaitFirst);
    const OneShot<int> shot;
    int resumed = 0;
    std::optional<QCoro::Task<int>> task;
    if (awaitFirst)
        task.emplace(awaitAndCount(shot, resumed));

    QVERIFY(!shot.isComplete());
    QVERIFY(shot.complete(1));
    QVERIFY(!shot.complete(2));
    QVERIFY(shot.isComplete());

    if (!awaitFirst)
        task.emplace(awaitAndCount(shot, resumed));
    QCOMPARE(runTask(std::move(*task)), 1);
    // A second resumption would be a second run through a finished frame.
    QCoreApplication::processEvents();
    QCOMPARE(resumed, 1);
}

void OneShotTest::valueBeforeTheWaitIsTakenWithoutSuspending() {
    const OneShot<int> shot;
    shot.complete(7);

    int resumed = 0;
    QCoro::Task<int> task = awaitAndCount(shot, resumed);
    QCOMPARE(resumed, 1);
    QVERIFY(task.isReady());
    QCOMPARE(runTask(std::move(task)), 7);
}

void OneShotTest::resumesFromTheEventLoopNotInsideComplete() {
    const OneShot<int> shot;
    int resumed = 0;
    QCoro::Task<int> task = awaitAndCount(shot, resumed);
    QCOMPARE(resumed, 0);

    shot.complete(3);
    // The deliverer may still be inside a signal of the object the waiter
    // goes on to delete.
    QCOMPARE(resumed, 0);
    QTRY_COMPARE(resumed, 1);
    QCOMPARE(runTask(std::move(task)), 3);
}

void OneShotTest::waiterDestroyedMidWaitIsNeverResumed_data() {
    QTest::addColumn<bool>("completeBeforeDestroying");
    // The resumption is already queued when the frame goes.
    QTest::newRow("completed, then destroyed") << true;
    QTest::newRow("destroyed, then completed") << false;
}

void OneShotTest::waiterDestroyedMidWaitIsNeverResumed() {
    QFETCH(bool, completeBeforeDestroying);
    const OneShot<int> shot;
    int resumed = 0;
    int alive = 0;
    OwnedFrame frame = awaitInOwnedFrame(shot, resumed, alive);
    QCOMPARE(alive, 1);

    if (completeBeforeDestroying)
        shot.complete(1);
    frame.destroy();
    QCOMPARE(alive, 0);
    if (!completeBeforeDestroying)
        QVERIFY(shot.complete(1));

    // Resuming the freed frame would run its code again (and trip the
    // address sanitizer).
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(resumed, 0);
}

void OneShotTest::copyOutlivingTheOriginalEndsTheWait() {
    int resumed = 0;
    std::optional<OneShot<int>> kept;
    std::optional<QCoro::Task<int>> task;
    {
        const OneShot<int> original;
        kept = original;
        task.emplace(awaitAndCount(original, resumed));
    }
    QVERIFY(kept->complete(5));
    QCOMPARE(runTask(std::move(*task)), 5);
    QCOMPARE(resumed, 1);
}

void OneShotTest::completeAndForgetDeliversOnceThenForgets() {
    std::optional<OneShot<int>> pending = OneShot<int>();
    int resumed = 0;
    QCoro::Task<int> task = awaitAndCount(*pending, resumed);

    completeAndForget(pending, 4);
    QVERIFY(!pending);
    // Nothing pending: the call is a no-op, as an owner's destructor relies on.
    completeAndForget(pending, 6);
    QCOMPARE(runTask(std::move(task)), 4);
}

QTEST_GUILESS_MAIN(OneShotTest)
#include "tst_one_shot.moc"
