// The one reader of netsh's listings over what Windows prints in each display
// language read here: one row per language, the same world behind every row
// (the values and the order of the lines do not change with the language).
// The French listings put no-break spaces (U+00A0, U+202F) before their
// colons and write "2,4 GHz", the Arabic ones begin every line with a
// right-to-left mark, the Russian ones write "ГГц".
#include "visible_network_description.h"
#include "wifi/netsh_output_parsers.h"
#include "wifi/visible_networks.h"
#include "wifi_fixtures.h"
#include "wifi_test_printing.h"

#include <QTest>

using namespace Qt::StringLiterals;
// Runs the netsh parsers over saved listings and over strings built in place, and compares what
// they return as text or enum values. Most tests take their rows from addLanguageRows, so one body
// runs once per language and loads its listing through languageFixture. The expected values stand
// in the body, not in the rows, so a language that reads differently fails under its own row name.
// The band test crosses languages with network names and holds two readers of the same scan
// against each other. The last test needs no saved listing, since its rows assemble the text
// themselves.
Q_DECLARE_METATYPE(RouterBand)
Q_DECLARE_METATYPE(WifiCheck)

namespace {

// Each code is both the row's name and the start of a file name, so a new language needs four
// files: networks, interfaces, no_adapter and location_refusal.
const QStringList languages{u"en"_s, u"ar"_s, u"fr"_s, u"de"_s, u"es"_s, u"it"_s, u"pt"_s, u"tr"_s, u"ru"_s};

// "fr" and "networks" give languages/fr_networks.txt.
QString languageFixture(const QString &language, const QString &kind) {
    return fixture(u"languages/"_s + language + u'_' + kind + u".txt"_s);
}

void addLanguageRows() {
    QTest::addColumn<QString>("language");
    for (const QString &language : languages)
        QTest::newRow(qPrintable(language)) << language;
}

} // namespace

class NetshLanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void networksAreRead_data() { addLanguageRows(); }
    void networksAreRead();
    void bandsAreJudged_data();
    void bandsAreJudged();
    void stripsAreFound_data() { addLanguageRows(); }
    void stripsAreFound();
    void joinedNetworkIsRead_data() { addLanguageRows(); }
    void joinedNetworkIsRead();
    void refusalsAreRecognised_data() { addLanguageRows(); }
    void refusalsAreRecognised();
    void whiteSpaceAndMarks_data();
    void whiteSpaceAndMarks();
};

// Each expected string holds the name in brackets, the kind, the signal in per cent and the bands
// joined by "+". A network without a name stays in the list as "[]". Lists are compared element by
// element, so the order counts too.
void NetshLanguagesTest::networksAreRead() {
    QFETCH(QString, language);
    // A 6 GHz access point on channel 5 is not a 2.4 GHz one; a block without a
    // band line (Cafe) is judged by its channel.
    QCOMPARE(
        described(visibleNetworksFrom(languageFixture(language, u"networks"_s))),
        QStringList({u"[Home Net]|usable|74|2.4+5"_s, u"[Studio6]|usable|55|6"_s, u"[Fiber5G]|usable|40|5"_s,
                     u"[]|usable|90|2.4"_s, u"[MERAK_TAP_1A2B3C]|open|88|2.4"_s, u"[Cafe]|open|30|2.4"_s,
                     u"[Flat 12]|wpa3Only|20|2.4"_s}));
}

// Nine languages times five names give 45 rows. "Elsewhere" is in no listing and stands for the
// router that is not found.
void NetshLanguagesTest::bandsAreJudged_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<RouterBand>("band");
    const std::pair<QString, RouterBand> verdicts[] = {
        {u"Home Net"_s, RouterBand::ok},        {u"Studio6"_s, RouterBand::only6Ghz},
        {u"Fiber5G"_s, RouterBand::only5Ghz},   {u"Cafe"_s, RouterBand::ok},
        {u"Elsewhere"_s, RouterBand::notFound},
    };
    for (const QString &language : languages) {
        for (const auto &[ssid, band] : verdicts)
            QTest::newRow(qPrintable(language + u", "_s + ssid)) << language << ssid << band;
    }
}

void NetshLanguagesTest::bandsAreJudged() {
    QFETCH(QString, language);
    QFETCH(QString, ssid);
    QFETCH(RouterBand, band);
    const QString listing = languageFixture(language, u"networks"_s);
    // routerBandFrom goes from the text straight to a verdict, while the comparison below goes
    // through the parsed networks. That second one runs only for a name that was found, so
    // "Elsewhere" is covered here alone.
    QCOMPARE(routerBandFrom(listing, ssid), band);
    // The picker's verdict and the band check read the same scan alike.
    if (const std::optional<VisibleNetwork> network = networkNamed(visibleNetworksFrom(listing), ssid))
        QCOMPARE(routerBandOf(*network), band);
}

// Whole structures are compared, so a second strip or a changed name among the seven networks
// would fail.
void NetshLanguagesTest::stripsAreFound() {
    QFETCH(QString, language);
    QCOMPARE(stripNetworksFrom(languageFixture(language, u"networks"_s)),
             QList<StripNetwork>{StripNetwork{u"MERAK_TAP_1A2B3C"_s}});
}

void NetshLanguagesTest::joinedNetworkIsRead() {
    QFETCH(QString, language);
    const QString listing = languageFixture(language, u"interfaces"_s);
    // The PC joined "Home Net" through a remembered profile of another name.
    QCOMPARE(joinedNetworkFrom(listing), std::optional(JoinedNetwork{u"Home Net"_s, u"Home Net 2"_s}));
    // The shorter reader must give the network's name, not the profile's "Home Net 2".
    QCOMPARE(joinedSsidFrom(listing), std::optional(u"Home Net"_s));
    QCOMPARE(wifiCheckFrom(0, listing, QString()), WifiCheck::ok);
    // An interfaces listing has an SSID line as well, but "Home Net" is no strip's name.
    QVERIFY(stripNetworksFrom(listing).isEmpty());
}

void NetshLanguagesTest::refusalsAreRecognised() {
    QFETCH(QString, language);
    // The two checks get different exit codes, 0 and 1, for the same text: the text decides, not
    // the code.
    const QString noAdapter = languageFixture(language, u"no_adapter"_s);
    QCOMPARE(wifiCheckFrom(0, noAdapter, QString()), WifiCheck::noAdapter);
    QCOMPARE(scanCheckFrom(1, noAdapter, QString()), WifiCheck::noAdapter);

    // The full refusal counts with a failing exit code, with exit code 0, and on standard error.
    const QString refusal = languageFixture(language, u"location_refusal"_s);
    QCOMPARE(wifiCheckFrom(1, refusal, QString()), WifiCheck::needsLocationPermission);
    QCOMPARE(wifiCheckFrom(0, refusal, QString()), WifiCheck::needsLocationPermission);
    QCOMPARE(scanCheckFrom(1, QString(), refusal), WifiCheck::needsLocationPermission);
    // Its last line alone: the rights are missing.
    const QString denied = refusal.trimmed().section(u'\n', -1);
    QCOMPARE(wifiCheckFrom(5, denied, QString()), WifiCheck::needsLocationPermission);
    // The same sentence with exit code 0 is no refusal; alone, it needs a failing exit code to
    // count.
    QCOMPARE(wifiCheckFrom(0, denied, QString()), WifiCheck::ok);
    QCOMPARE(joinedSsidFrom(refusal), std::nullopt);
    QVERIFY(visibleNetworksFrom(refusal).isEmpty());
}

void NetshLanguagesTest::whiteSpaceAndMarks_data() {
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("networks");

    // Builds one network with a single access point at 50 %. The header comes without a line end,
    // while band and channel bring their own, so either can be left empty and the last can hold
    // several lines.
    const auto block = [](const QString &header, const QString &band, const QString &channel) {
        return header + u"\r\n    Authentication : WPA2-Personal\r\n    BSSID 1 : 02:00:00:00:00:01\r\n"_s +
               u"         Signal : 50 %\r\n"_s + band + channel;
    };
    // The band and the channel disagree on purpose: channel 40 alone would mean 5 GHz, so the
    // expected 2.4 proves that the band line was read.
    QTest::newRow("no-break spaces around every colon")
        << block(u"SSID 1\u00a0:\u00a0Home"_s, u"         Band\u00a0:\u00a02,4\u00a0GHz\r\n"_s,
                 u"         Channel\u202f:\u202f40\r\n"_s)
        << QStringList{u"[Home]|usable|50|2.4"_s};
    // Channel 1 alone would read as 2.4 GHz; only a band value understood despite its space gives
    // 6.
    QTest::newRow("narrow no-break space inside the band value")
        << block(u"SSID 1 : Home"_s, u"         Band : 6\u202fGHz\r\n"_s, u"         Channel : 1\r\n"_s)
        << QStringList{u"[Home]|usable|50|6"_s};
    QTest::newRow("direction marks before labels and around colons")
        << block(u"\u200fSSID 1\u200f :\u200f Home"_s, u"\u200f         Band\u200e : 5 GHz\r\n"_s,
                 u"         \u061cChannel : 36\r\n"_s)
        << QStringList{u"[Home]|usable|50|5"_s};
    // The number 11 is taken as a channel although its label is unknown, and 11 lies in the 2.4
    // GHz range.
    QTest::newRow("a channel label not known here, the band line missing")
        << block(u"SSID 1 : Home"_s, QString(), u"         Kanava : 11\r\n"_s)
        << QStringList{u"[Home]|usable|50|2.4"_s};
    // There is no access point here, so the signal is -1 and the band list is empty.
    QTest::newRow("an authentication label not known here: the block's second line")
        << u"SSID 1 : Home\r\n    Verkkotyyppi : Infrastruktuuri\r\n    Todennus : WPA3-Personal\r\n"_s
           u"    Salaus : CCMP\r\n"_s
        << QStringList{u"[Home]|wpa3Only|-1|"_s};
    // If the 4 connected stations were taken for a channel, the result would end in "2.4" instead
    // of nothing.
    QTest::newRow("load figures under an access point are no channel")
        << block(u"SSID 1 : Home"_s, QString(),
                 u"         Bss Load:\r\n             Connected Stations: 4\r\n"_s)
        << QStringList{u"[Home]|usable|50|"_s};
}

void NetshLanguagesTest::whiteSpaceAndMarks() {
    QFETCH(QString, listing);
    QFETCH(QStringList, networks);
    QCOMPARE(described(visibleNetworksFrom(listing)), networks);
}

QTEST_GUILESS_MAIN(NetshLanguagesTest)
#include "tst_netsh_languages.moc"
