// The latch the process runner and the TCP probe wait on.
#include "wifi/event_latch.h"

#include <QCoro/QCoroTask>

#include <QTest>

namespace {

QCoro::Task<> countWhenOpened(EventLatch &latch, int &resumed) {
    co_await latch.opened();
    ++resumed;
}

} // namespace

class EventLatchTest : public QObject {
    Q_OBJECT

private slots:
    void resumesFromTheEventLoopOnce();
    void alreadyOpenDoesNotWait();
};

void EventLatchTest::resumesFromTheEventLoopOnce() {
    EventLatch latch;
    int resumed = 0;
    QCoro::Task<> task = countWhenOpened(latch, resumed);

    latch.open();
    latch.open();
    // Not inside open(): the emission that opened it must finish first.
    QCOMPARE(resumed, 0);
    QTRY_COMPARE(resumed, 1);
    QCoreApplication::processEvents();
    QCOMPARE(resumed, 1);
    QVERIFY(task.isReady());
}

void EventLatchTest::alreadyOpenDoesNotWait() {
    EventLatch latch;
    latch.open();
    int resumed = 0;
    QCoro::Task<> task = countWhenOpened(latch, resumed);
    QCOMPARE(resumed, 1);
    QVERIFY(task.isReady());
}

QTEST_GUILESS_MAIN(EventLatchTest)
#include "tst_event_latch.moc"
