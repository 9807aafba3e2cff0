// Counts with their nouns in the forms Arabic gives them.
#include "common/arabic_count.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks arabicCount against a table of counts, with one column of expected wording for each of
// four nouns. The rows sit on the edges where the grammar changes form: 0, 1, 2, 3 to 10, 11 to
// 99, and then past 100, where the last two digits decide.
class ArabicCountTest : public QObject {
    Q_OBJECT

private slots:
    void countWithItsNoun_data();
    void countWithItsNoun();
};

void ArabicCountTest::countWithItsNoun_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("operations");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("seconds");

    QTest::newRow("0") << qint64(0) << u"0 عملية"_s << u"0 مرة"_s << u"0 سطر"_s << u"0 ثانية"_s;
    QTest::newRow("1: the noun says it")
        << qint64(1) << u"عملية واحدة"_s << u"مرة واحدة"_s << u"سطر واحد"_s << u"ثانية واحدة"_s;
    // For 1 and 2 the digits are left out, as the noun form itself carries the number.
    QTest::newRow("2: the dual") << qint64(2) << u"عمليتين"_s << u"مرتين"_s << u"سطرين"_s << u"ثانيتين"_s;
    QTest::newRow("3: plural") << qint64(3) << u"3 عمليات"_s << u"3 مرات"_s << u"3 أسطر"_s << u"3 ثوانٍ"_s;
    QTest::newRow("10: plural") << qint64(10) << u"10 عمليات"_s << u"10 مرات"_s << u"10 أسطر"_s
                                << u"10 ثوانٍ"_s;
    // Of the four nouns, just the one for lines looks different here from its form at 100: سطرًا
    // against سطر.
    QTest::newRow("11: counted singular")
        << qint64(11) << u"11 عملية"_s << u"11 مرة"_s << u"11 سطرًا"_s << u"11 ثانية"_s;
    QTest::newRow("99: counted singular")
        << qint64(99) << u"99 عملية"_s << u"99 مرة"_s << u"99 سطرًا"_s << u"99 ثانية"_s;
    QTest::newRow("100: singular") << qint64(100) << u"100 عملية"_s << u"100 مرة"_s << u"100 سطر"_s
                                   << u"100 ثانية"_s;
    // 102 keeps its digits and takes the singular, so the dual belongs to the exact count 2, not
    // to numbers ending in 02.
    QTest::newRow("102: as its last two digits")
        << qint64(102) << u"102 عملية"_s << u"102 مرة"_s << u"102 سطر"_s << u"102 ثانية"_s;
    QTest::newRow("103: plural by its last two digits")
        << qint64(103) << u"103 عمليات"_s << u"103 مرات"_s << u"103 أسطر"_s << u"103 ثوانٍ"_s;
    QTest::newRow("111: counted singular by its last two digits")
        << qint64(111) << u"111 عملية"_s << u"111 مرة"_s << u"111 سطرًا"_s << u"111 ثانية"_s;
}

// QCOMPARE leaves the function at the first mismatch, so a failing row reports one noun and skips
// those after it.
void ArabicCountTest::countWithItsNoun() {
    QFETCH(qint64, count);
    QFETCH(QString, operations);
    QFETCH(QString, times);
    QFETCH(QString, lines);
    QCOMPARE(arabicCount(count, ArabicNouns::operation), operations);
    QCOMPARE(arabicCount(count, ArabicNouns::time), times);
    QCOMPARE(arabicCount(count, ArabicNouns::line), lines);
    QFETCH(QString, seconds);
    QCOMPARE(arabicCount(count, ArabicNouns::second), seconds);
}

QTEST_GUILESS_MAIN(ArabicCountTest)
#include "tst_arabic_count.moc"
