// The queue behind the floating message bar: one message at a time, in the
// order raised, each for its display time, with a gap between them.
#include "ui/message_bar_queue.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Shown {
    QString text;
    bool error;
};

// Records every message the bar puts on screen.
QList<Shown> *recordShown(MessageBarQueue &queue) {
    // On the heap because the lambdas use it after this function returns. Call this before the
    // first show(), or that message is missed; the list is valid only while the queue lives.
    auto *shown = new QList<Shown>;
    QObject::connect(&queue, &MessageBarQueue::currentChanged, &queue, [&queue, shown] {
        // The text outlives its message, so a change signalled with nothing showing would
        // otherwise record the same message again.
        if (queue.showing())
            shown->append({queue.text(), queue.error()});
    });
    // The signal comes from the QObject destructor, when the queue's own part is already gone; the
    // lambda touches only the list.
    QObject::connect(&queue, &QObject::destroyed, [shown] { delete shown; });
    return shown;
}

} // namespace

class MessageBarQueueTest : public QObject {
    Q_OBJECT

private slots:
    void showsAtOnceWhenIdle();
    void showsOneAfterAnotherInOrder();
    void eachStaysForTheDisplayTime();
    void dismissBringsTheNextAfterTheGap();
    void messageRaisedDuringTheGapWaitsForIt();
    void defaults();
};

void MessageBarQueueTest::showsAtOnceWhenIdle() {
    MessageBarQueue queue;
    QSignalSpy changes(&queue, &MessageBarQueue::currentChanged);
    queue.show(u"تم نسخ السجل"_s, false);
    QVERIFY(queue.showing());
    QCOMPARE(queue.text(), u"تم نسخ السجل"_s);
    QVERIFY(!queue.error());
    // waiting() leaves out the message on screen: 0 with one raised, 1 after the second.
    QCOMPARE(queue.waiting(), 0);
    QCOMPARE(changes.count(), 1);

    queue.show(u"second"_s);
    QCOMPARE(queue.text(), u"تم نسخ السجل"_s);
    QCOMPARE(queue.waiting(), 1);
}

void MessageBarQueueTest::showsOneAfterAnotherInOrder() {
    MessageBarQueue queue;
    // Set before the first show(), so that all three pass quickly: about 3 × 40 ms plus two gaps
    // of 5 ms, 130 ms in all, well within the wait below.
    queue.setDisplayTime(40);
    queue.setGapTime(5);
    QList<Shown> *shown = recordShown(queue);

    queue.show(u"first"_s, true);
    queue.show(u"second"_s, false);
    queue.show(u"third"_s, true);
    QCOMPARE(queue.waiting(), 2);

    // Not showing is true in the gaps as well; only with nothing waiting either is the run over.
    QTRY_VERIFY(!queue.showing() && queue.waiting() == 0);
    QCOMPARE(shown->size(), 3);
    QCOMPARE(shown->at(0).text, u"first"_s);
    QVERIFY(shown->at(0).error);
    QCOMPARE(shown->at(1).text, u"second"_s);
    QVERIFY(!shown->at(1).error);
    QCOMPARE(shown->at(2).text, u"third"_s);
    QVERIFY(shown->at(2).error);
}

void MessageBarQueueTest::eachStaysForTheDisplayTime() {
    MessageBarQueue queue;
    queue.setDisplayTime(150);
    QElapsedTimer clock;
    clock.start();
    queue.show(u"one"_s);
    QTest::qWait(60);
    QVERIFY(queue.showing());
    QTRY_VERIFY(!queue.showing());
    QVERIFY(clock.elapsed() >= 130); // coarse timers may fire a little early
    // The text stays readable while the bar fades out.
    QCOMPARE(queue.text(), u"one"_s);
}

void MessageBarQueueTest::dismissBringsTheNextAfterTheGap() {
    MessageBarQueue queue;
    queue.setGapTime(30);
    queue.show(u"one"_s);
    queue.show(u"two"_s);

    queue.dismiss();
    QVERIFY(!queue.showing());
    // The next message counts as waiting until the gap has passed.
    QCOMPARE(queue.waiting(), 1);
    QTRY_VERIFY(queue.showing());
    QCOMPARE(queue.text(), u"two"_s);

    queue.dismiss();
    QVERIFY(!queue.showing());
    // Made after the second dismissal, so it sees only the third, which finds nothing showing and
    // nothing waiting.
    QSignalSpy changes(&queue, &MessageBarQueue::currentChanged);
    queue.dismiss();
    QCOMPARE(changes.count(), 0);
}

void MessageBarQueueTest::messageRaisedDuringTheGapWaitsForIt() {
    MessageBarQueue queue;
    queue.setGapTime(60);
    queue.show(u"one"_s);
    queue.show(u"two"_s);
    queue.dismiss();

    // An idle queue shows a message at once; in the gap this one has to line up behind "two"
    // instead.
    queue.show(u"three"_s);
    QVERIFY(!queue.showing());
    QTRY_VERIFY(queue.showing());
    QCOMPARE(queue.text(), u"two"_s);
    QCOMPARE(queue.waiting(), 1);
}

void MessageBarQueueTest::defaults() {
    MessageBarQueue queue;
    QCOMPARE(queue.displayTime(), 4000);
    QVERIFY(!queue.showing());
    QVERIFY(queue.text().isEmpty());
}

QTEST_GUILESS_MAIN(MessageBarQueueTest)
#include "tst_message_bar_queue.moc"
