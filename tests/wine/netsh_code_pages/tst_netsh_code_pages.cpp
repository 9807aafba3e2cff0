// The Windows build reading netsh in the console's code page, under Wine in
// the locale of one display language (LC_ALL): French and German write code
// page 850, Arabic 720, Russian 866. A stand-in netsh prints the listings of
// tests/wifi/fixtures/languages in that page, and the Wi-Fi service must read
// from them the same SSIDs, channels, bands and security as the reader reads
// from the UTF-8 listings.
//
// Environment: RAVLO_NETSH_LANGUAGE (fr, de, ar, ru), RAVLO_NETSH_STAND_IN
// (the stand-in program), RAVLO_CODE_PAGE_FIXTURES (this folder's fixtures),
// RAVLO_UTF8_FIXTURES (tests/wifi/fixtures/languages).
#include "task_result.h"
#include "visible_network_description.h"
#include "wifi/code_page_text.h"
#include "wifi/visible_networks.h"
#include "wifi/wifi_windows_service.h"
#include "wifi_test_printing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Language {
    QString code;
    unsigned int codePage;
};

const Language languages[] = {{u"fr"_s, 850}, {u"de"_s, 850}, {u"ar"_s, 720}, {u"ru"_s, 866}};

QString readUtf8(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace

class NetshCodePagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theLocaleWritesTheLanguagesCodePage();
    void theJoinedNetworkIsRead();
    void theNetworksAreReadAsFromUtf8();
    void bandsAndStripsAreRead();

private:
    WifiWindowsService service() const;
    QString utf8Listing(const QString &kind) const;

    Language m_language;
    QTemporaryDir m_listings;
};

void NetshCodePagesTest::initTestCase() {
    const QString code = qEnvironmentVariable("RAVLO_NETSH_LANGUAGE");
    const auto found = std::find_if(std::begin(languages), std::end(languages),
                                    [&](const Language &language) { return language.code == code; });
    QVERIFY2(found != std::end(languages), "RAVLO_NETSH_LANGUAGE names fr, de, ar or ru");
    m_language = *found;
    QVERIFY(m_listings.isValid());
    const QString fixtures = qEnvironmentVariable("RAVLO_CODE_PAGE_FIXTURES");
    for (const QString &kind : {u"interfaces"_s, u"networks"_s}) {
        const QString source = u"%1/%2_%3_cp%4.txt"_s.arg(fixtures, code, kind).arg(m_language.codePage);
        QVERIFY2(QFile::copy(source, m_listings.filePath(kind + u".txt"_s)), qPrintable(source));
    }
    qputenv("RAVLO_NETSH_STAND_IN_LISTINGS", QDir::toNativeSeparators(m_listings.path()).toLocal8Bit());
}

WifiWindowsService NetshCodePagesTest::service() const {
    WifiWindowsService::Options options;
    options.netshProgram = qEnvironmentVariable("RAVLO_NETSH_STAND_IN");
    return WifiWindowsService(options);
}

QString NetshCodePagesTest::utf8Listing(const QString &kind) const {
    return readUtf8(qEnvironmentVariable("RAVLO_UTF8_FIXTURES") + u'/' + m_language.code + u'_' + kind +
                    u".txt"_s);
}

void NetshCodePagesTest::theLocaleWritesTheLanguagesCodePage() {
    QCOMPARE(consoleOutputCodePage(), m_language.codePage);
}

void NetshCodePagesTest::theJoinedNetworkIsRead() {
    QCOMPARE(runTask(service().currentSsid()), std::optional(u"Home Net"_s));
    QCOMPARE(runTask(service().checkWifi()), WifiCheck::ok);
    QCOMPARE(joinedNetworkFrom(utf8Listing(u"interfaces"_s)),
             std::optional(JoinedNetwork{u"Home Net"_s, u"Home Net 2"_s}));
}

void NetshCodePagesTest::theNetworksAreReadAsFromUtf8() {
    const NetworkScan scan = runTask(service().visibleNetworks());
    QCOMPARE(scan.check, WifiCheck::ok);
    const QStringList expected = described(visibleNetworksFrom(utf8Listing(u"networks"_s)));
    QCOMPARE(expected.size(), 7);
    QCOMPARE(described(scan.networks), expected);
}

void NetshCodePagesTest::bandsAndStripsAreRead() {
    const WifiWindowsService wifi = service();
    QCOMPARE(runTask(wifi.routerBand(u"Home Net"_s)), RouterBand::ok);
    QCOMPARE(runTask(wifi.routerBand(u"Studio6"_s)), RouterBand::only6Ghz);
    QCOMPARE(runTask(wifi.routerBand(u"Fiber5G"_s)), RouterBand::only5Ghz);
    QCOMPARE(runTask(wifi.routerBand(u"Cafe"_s)), RouterBand::ok);
    QCOMPARE(runTask(wifi.scanForStrips()), QList<StripNetwork>{StripNetwork{u"MERAK_TAP_1A2B3C"_s}});
}

QTEST_GUILESS_MAIN(NetshCodePagesTest)
#include "tst_netsh_code_pages.moc"
