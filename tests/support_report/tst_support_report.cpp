// The support report's text: its sections, hardware addresses cut to their
// maker's half, the visible networks with their bands, and no secret.
#include "support/report_redaction.h"
#include "support/support_report.h"
#include "support/visible_networks_summary.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Holds two hardware addresses to be shortened and a GUID. It ends with a complete line, so the
// report test can append another field to it.
const QString connectedInterface = u"There is 1 interface on the system:\r\n\r\n"
                                   "    Name                   : Wi-Fi\r\n"
                                   "    GUID                   : f899e530-fd03-44a9-8307-4d4fc4827eab\r\n"
                                   "    Physical address       : 3c:77:e6:0c:45:88\r\n"
                                   "    State                  : connected\r\n"
                                   "    SSID                   : Home Net\r\n"
                                   "    AP BSSID               : 40:0d:10:b5:9b:9f\r\n"
                                   "    Band                   : 2.4 GHz\r\n"_s;

// Covers a network with access points on two bands, one with an empty name, and one on a single
// band. The "Channel Utilization" line begins like a channel line but carries a load figure, which
// must not be taken for a channel.
const QString networksWithBands = u"Interface name : Wi-Fi\r\n"
                                  "There are 3 networks currently visible.\r\n\r\n"
                                  "SSID 1 : Home Net\r\n"
                                  "    BSSID 1                 : fe:dc:ba:09:87:01\r\n"
                                  "         Band               : 2.4 GHz\r\n"
                                  "         Channel            : 1\r\n"
                                  "         Bss Load:\r\n"
                                  "             Channel Utilization:        109 (42 %)\r\n"
                                  "    BSSID 2                 : fe:dc:ba:09:87:02\r\n"
                                  "         Band               : 5 GHz\r\n"
                                  "         Channel            : 36\r\n\r\n"
                                  "SSID 2 : \r\n"
                                  "    BSSID 1                 : fe:dc:ba:09:87:05\r\n"
                                  "         Band               : 5 GHz\r\n"
                                  "         Channel            : 149\r\n\r\n"
                                  "SSID 3 : MERAK_TAP_1A2B3C\r\n"
                                  "    BSSID 1                 : 12:34:56:78:9a:bc\r\n"
                                  "         Band               : 2.4 GHz\r\n"
                                  "         Channel            : 11\r\n"_s;

} // namespace

// Each _data() slot fills a table, and Qt Test runs the slot of the same name once per row. The
// first two pairs test the address shortening and the network summary by themselves; the last slot
// tests the assembled report, which has to show the effect of both.
class SupportReportTest : public QObject {
    Q_OBJECT

private slots:
    void hardwareAddressesKeepTheirFirstHalf_data();
    void hardwareAddressesKeepTheirFirstHalf();
    void visibleNetworksWithTheirBands_data();
    void visibleNetworksWithTheirBands();
    void reportHoldsEverySectionAndNoSecret();
};

// An address here is six hex pairs joined by one kind of separator. Its first three pairs stay as
// written, with their case and separators, and the last three become xx. The "untouched" rows hold
// lookalikes that have to come back unchanged.
void SupportReportTest::hardwareAddressesKeepTheirFirstHalf_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortened");
    QTest::newRow("colons") << u"Physical address : 3c:77:e6:0c:45:88\r\n"_s
                            << u"Physical address : 3c:77:e6:xx:xx:xx\r\n"_s;
    QTest::newRow("dashes, capitals") << u"3C-77-E6-0C-45-88"_s << u"3C-77-E6-xx-xx-xx"_s;
    // Every address on a line is shortened, not just the first.
    QTest::newRow("two on a line") << u"40:0d:10:b5:9b:9f / fe:dc:ba:09:87:01"_s
                                   << u"40:0d:10:xx:xx:xx / fe:dc:ba:xx:xx:xx"_s;
    QTest::newRow("GUID untouched") << u"f899e530-fd03-44a9-8307-4d4fc4827eab"_s
                                    << u"f899e530-fd03-44a9-8307-4d4fc4827eab"_s;
    // Six of these seven pairs would form an address, so the row requires that a match is not part
    // of a longer run.
    QTest::newRow("seven pairs untouched") << u"3c:77:e6:0c:45:88:99"_s << u"3c:77:e6:0c:45:88:99"_s;
    QTest::newRow("mixed separators untouched") << u"3c:77-e6:0c:45:88"_s << u"3c:77-e6:0c:45:88"_s;
    // The two times have six pairs between them, but the bracket and space break the run. Log
    // lines start with such times and have to stay readable.
    QTest::newRow("a time untouched") << u"[10:03:05] 10:03:05"_s << u"[10:03:05] 10:03:05"_s;
}

void SupportReportTest::hardwareAddressesKeepTheirFirstHalf() {
    QFETCH(QString, text);
    QFETCH(QString, shortened);
    QCOMPARE(ReportRedaction::shortenHardwareAddresses(text), shortened);
}

void SupportReportTest::visibleNetworksWithTheirBands_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("summary");
    // The two access points of Home Net merge into one entry with both bands. The network without
    // a name is listed under a placeholder instead of being dropped.
    QTest::newRow("band lines") << networksWithBands
                                << QStringList{u"Home Net — 2.4 GHz, 5 GHz"_s, u"(شبكة مخفية) — 5 GHz"_s,
                                               u"MERAK_TAP_1A2B3C — 2.4 GHz"_s};
    // Without band lines the band comes from the channel: 6 and 3 mean 2.4 GHz, 149 means 5 GHz.
    // Office lists channel 149 first, yet 2.4 GHz leads its summary, so bands are ordered by
    // frequency and not by appearance. The first network also shows that the channel label may be
    // translated.
    QTest::newRow("channels only, Arabic label")
        << u"SSID 1 : بيت\r\n    BSSID 1 : 02:00:5e:10:00:01\r\n         قناة : 6\r\n"
           "SSID 2 : Office\r\n    BSSID 1 : 02:00:5e:10:00:02\r\n         Channel : 149\r\n"
           "    BSSID 2 : 02:00:5e:10:00:03\r\n         Channel : 3\r\n"_s
        << QStringList{u"بيت — 2.4 GHz"_s, u"Office — 2.4 GHz, 5 GHz"_s};
    // With neither band nor channel, the network stays in the list and its band shows as a
    // question mark.
    QTest::newRow("no access point lines")
        << u"SSID 1 : Plain\r\n    Authentication : Open\r\n"_s << QStringList{u"Plain — ?"_s};
    // Output without an SSID line is no error; it gives an empty list.
    QTest::newRow("radio off") << u"The wireless local area network interface is powered down."_s
                               << QStringList();
}

void SupportReportTest::visibleNetworksWithTheirBands() {
    QFETCH(QString, listing);
    QFETCH(QStringList, summary);
    QCOMPARE(visibleNetworksSummary(listing), summary);
}

// Plants the two secrets in three different parts of the facts, builds one report, then checks
// that the useful text survived and the secrets did not.
void SupportReportTest::reportHoldsEverySectionAndNoSecret() {
    const QString passPhrase = u"GoodPass2024"_s;
    const QString token = u"tok-3f9a-77e1-secret"_s;
    SupportReportFacts facts;
    facts.made = QDateTime(QDate(2024, 5, 1), QTime(10, 7));
    facts.appVersion = u"1.0.14"_s;
    facts.build = buildDescription();
    facts.system = systemDescription();
    facts.interfacesOutput = connectedInterface;
    facts.networksOutput = networksWithBands;
    // A secret that slipped into any part goes, wherever it is.
    facts.log = {u"[10:03:05] متصل بشبكة المشترك: MERAK_TAP_1A2B3C"_s,
                 u"[10:03:30] up:connect:Home Net:"_s + passPhrase};
    // The token goes into raw command output here and into the failure text of a journal entry
    // below; the passphrase is in the log. Removal therefore has to cover more than one section.
    facts.interfacesOutput += u"    Profile                : "_s + token + u"\r\n"_s;
    // The stages add up to the total checked below: 12 + 0 + 2.5 + 3 + 40 = 57.5 seconds. The
    // third value is the search stage, checked as 2.5.
    facts.stageSeconds = StageSeconds{12, 0, 2.5, 3, 40};
    JournalEntry entry;
    entry.started = QDateTime(QDate(2024, 5, 1), QTime(9, 50));
    entry.ended = QDateTime(QDate(2024, 5, 1), QTime(9, 52));
    // This name occurs nowhere else in the facts, so finding it in the report proves that the
    // journal entry was written out.
    entry.stripSsid = u"MERAK_TAP_0A0B0C"_s;
    entry.outcome = ProvisionOutcome::failed;
    entry.failure = u"Bearer "_s + token;
    facts.lastEntries = {entry};
    // The null string stands for a secret that is not set; it must not disturb the rest of the
    // report.
    facts.secrets = {passPhrase, token, QString()};

    const QString report = supportReport(facts);

    // Checks that each heading is present, not their order; the message names the one that is
    // missing.
    for (const QString &heading :
         {u"=== البرنامج ==="_s, u"=== النظام ==="_s, u"=== الشبكات الظاهرة ==="_s, u"=== سجل العملية ==="_s,
          u"=== مدة كل خطوة ==="_s, u"=== آخر عمليات الربط ==="_s})
        QVERIFY2(report.contains(heading), qPrintable(heading));
    QVERIFY(report.contains(u"الإصدار: 1.0.14"_s));
    // qVersion() is the version of the Qt library in use at run time, so the check holds when Qt
    // is updated.
    QVERIFY(report.contains(u"Qt "_s + QString::fromLatin1(qVersion())));
    QVERIFY(report.contains(u"Physical address       : 3c:77:e6:xx:xx:xx"_s));
    QVERIFY(report.contains(u"AP BSSID               : 40:0d:10:xx:xx:xx"_s));
    // The line with the shortened address could be present while a full copy remains elsewhere, so
    // the second half is also ruled out for the whole report.
    QVERIFY(!report.contains(u"0c:45:88"_s));
    QVERIFY(report.contains(u"Home Net — 2.4 GHz, 5 GHz"_s));
    // A log line without a secret comes through unchanged, including its time and the network's
    // name.
    QVERIFY(report.contains(u"[10:03:05] متصل بشبكة المشترك: MERAK_TAP_1A2B3C"_s));
    QVERIFY(report.contains(u"البحث: 2.5 ث"_s));
    QVERIFY(report.contains(u"المجموع: 57.5 ث"_s));
    QVERIFY(report.contains(u"MERAK_TAP_0A0B0C"_s));
    QVERIFY(!report.contains(passPhrase));
    QVERIFY(!report.contains(token));
    // Only the secret itself is replaced by the marker; the text before it on the same line stays,
    // so the log still tells which step ran.
    QVERIFY(report.contains(u"up:connect:Home Net:[محذوف]"_s));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(SupportReportTest)
#include "tst_support_report.moc"
