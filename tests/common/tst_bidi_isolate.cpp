// Outside text quoted in an Arabic line keeps its own direction.
#include "common/bidi_isolate.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Compares the output of two helpers that wrap text in invisible direction marks, line by line.
// bidiIsolated opens with U+2068, which lets the first strong letter set the direction, and
// bidiLeftToRight opens with U+2066, which fixes it; both close with U+2069.
class BidiIsolateTest : public QObject {
    Q_OBJECT

private slots:
    void eachLineIsIsolated_data();
    void eachLineIsIsolated();
    void aLatinNameIsForcedLeftToRight();
};

void BidiIsolateTest::eachLineIsIsolated_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("isolated");
    QTest::newRow("one sentence")
        << u"The network specified by profile \"X\" is not available to connect."_s
        << u"\u2068The network specified by profile \"X\" is not available to connect.\u2069"_s;
    // An isolate ends with its paragraph, so each line needs its own pair, and the CR LF stays
    // outside, unchanged.
    QTest::newRow("two lines, CR LF")
        << u"Profile format error 0x1:\r\nThe network connection profile is corrupted."_s
        << u"\u2068Profile format error 0x1:\u2069\r\n\u2068The network connection profile is corrupted.\u2069"_s;
    // The empty middle line gets no marks.
    QTest::newRow("empty line kept empty") << u"a\n\nb"_s << u"\u2068a\u2069\n\n\u2068b\u2069"_s;
    QTest::newRow("nothing") << QString() << QString();
}

void BidiIsolateTest::eachLineIsIsolated() {
    QFETCH(QString, text);
    QFETCH(QString, isolated);
    QCOMPARE(bidiIsolated(text), isolated);
}

void BidiIsolateTest::aLatinNameIsForcedLeftToRight() {
    // "MERAK_TAP_*" in an Arabic line would otherwise read "*_MERAK_TAP".
    QCOMPARE(bidiLeftToRight(u"MERAK_TAP_*"_s), u"\u2066MERAK_TAP_*\u2069"_s);
    // Same line rule as above, with the other opening mark.
    QCOMPARE(bidiLeftToRight(u"a\r\nb"_s), u"\u2066a\u2069\r\n\u2066b\u2069"_s);
    QCOMPARE(bidiLeftToRight(QString()), QString());
}

QTEST_GUILESS_MAIN(BidiIsolateTest)
#include "tst_bidi_isolate.moc"
