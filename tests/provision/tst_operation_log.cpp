// The operation log's lines: time stamps, and repeated texts folded into one line.
#include "provision/operation_log.h"

#include <QTest>

using namespace Qt::StringLiterals;

class OperationLogTest : public QObject {
    Q_OBJECT

private slots:
    void repeatedTextsFoldIntoOneLine();
};

void OperationLogTest::repeatedTextsFoldIntoOneLine() {
    const QString waiting = u"المشترك لسه بيتصل بالسيرفر..."_s;
    OperationLog log;
    log.append(QTime(9, 5, 7), u"جارِ إرسال الإعدادات"_s);
    // The loop appends the same text twenty times, from 09:05:10 to 09:05:29. The folded line
    // keeps the first of these times and ends with the count 20.
    for (int second = 10; second < 30; ++second)
        log.append(QTime(9, 5, second), waiting);
    log.append(QTime(9, 6, 7), u"انتهت المهلة"_s);
    // Another text came in between, so this repeat starts a new line without a count: only
    // neighbouring repeats fold.
    log.append(QTime(9, 6, 8), waiting);

    QCOMPARE(log.lines(),
             (QStringList{u"[09:05:07] جارِ إرسال الإعدادات"_s,
                          u"[09:05:10] المشترك لسه بيتصل بالسيرفر... (تكرر 20 مرة)"_s,
                          u"[09:06:07] انتهت المهلة"_s, u"[09:06:08] المشترك لسه بيتصل بالسيرفر..."_s}));

    log.clear();
    QVERIFY(log.isEmpty());
    // Clearing must also forget the last text, or this line would be counted as a repeat.
    log.append(QTime(23, 59, 59), waiting);
    QCOMPARE(log.lines(), QStringList{u"[23:59:59] المشترك لسه بيتصل بالسيرفر..."_s});
}

QTEST_GUILESS_MAIN(OperationLogTest)
#include "tst_operation_log.moc"
