// The profile documents, the XML escaping of inserted values and the short
// message made of a failed netsh run.
#include "wifi/process_result.h"
#include "wifi/wifi_windows_service.h"

#include <QTest>

using namespace Qt::StringLiterals;

class WlanProfileXmlTest : public QObject {
    Q_OBJECT

private slots:
    void escapeXml_data();
    void escapeXml();
    void openProfileDocument();
    void wpa2ProfileDocument();
    void documentsEscapeNameAndPassword();
    void tail_data();
    void tail();
};

void WlanProfileXmlTest::escapeXml_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << u"Home Net"_s << u"Home Net"_s;
    QTest::newRow("all five") << u"&<>\"'"_s << u"&amp;&lt;&gt;&quot;&apos;"_s;
    QTest::newRow("entity-like text escaped once") << u"&amp;"_s << u"&amp;amp;"_s;
    QTest::newRow("arabic and other characters untouched") << u"شبكة/\\%$"_s << u"شبكة/\\%$"_s;
    QTest::newRow("empty") << QString() << QString();
}

void WlanProfileXmlTest::escapeXml() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(WifiWindowsService::_escapeXml(text), escaped);
}

void WlanProfileXmlTest::openProfileDocument() {
    const QString expected = u"<?xml version=\"1.0\"?>\n"
                             "<WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">\n"
                             "    <name>MERAK_TAP_1A2B3C</name>\n"
                             "    <SSIDConfig>\n"
                             "        <SSID>\n"
                             "            <name>MERAK_TAP_1A2B3C</name>\n"
                             "        </SSID>\n"
                             "    </SSIDConfig>\n"
                             "    <connectionType>ESS</connectionType>\n"
                             "    <connectionMode>manual</connectionMode>\n"
                             "    <MSM>\n"
                             "        <security>\n"
                             "            <authEncryption>\n"
                             "                <authentication>open</authentication>\n"
                             "                <encryption>none</encryption>\n"
                             "                <useOneX>false</useOneX>\n"
                             "            </authEncryption>\n"
                             "        </security>\n"
                             "    </MSM>\n"
                             "</WLANProfile>"_s;
    QCOMPARE(WifiWindowsService::_openProfileXml(u"MERAK_TAP_1A2B3C"_s), expected);
}

void WlanProfileXmlTest::wpa2ProfileDocument() {
    const QString expected = u"<?xml version=\"1.0\"?>\n"
                             "<WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">\n"
                             "    <name>Home Net</name>\n"
                             "    <SSIDConfig>\n"
                             "        <SSID>\n"
                             "            <name>Home Net</name>\n"
                             "        </SSID>\n"
                             "    </SSIDConfig>\n"
                             "    <connectionType>ESS</connectionType>\n"
                             "    <connectionMode>manual</connectionMode>\n"
                             "    <MSM>\n"
                             "        <security>\n"
                             "            <authEncryption>\n"
                             "                <authentication>WPA2PSK</authentication>\n"
                             "                <encryption>AES</encryption>\n"
                             "                <useOneX>false</useOneX>\n"
                             "            </authEncryption>\n"
                             "            <sharedKey>\n"
                             "                <keyType>passPhrase</keyType>\n"
                             "                <protected>false</protected>\n"
                             "                <keyMaterial>secret123</keyMaterial>\n"
                             "            </sharedKey>\n"
                             "        </security>\n"
                             "    </MSM>\n"
                             "</WLANProfile>"_s;
    QCOMPARE(WifiWindowsService::_wpa2ProfileXml(u"Home Net"_s, u"secret123"_s), expected);
}

void WlanProfileXmlTest::documentsEscapeNameAndPassword() {
    const QString ssid = u"Tom & Jerry's <\"Net\">"_s;
    const QString escapedName = u"<name>Tom &amp; Jerry&apos;s &lt;&quot;Net&quot;&gt;</name>"_s;

    const QString open = WifiWindowsService::_openProfileXml(ssid);
    QCOMPARE(open.count(escapedName), 2);
    QVERIFY(!open.contains(ssid));

    const QString wpa2 = WifiWindowsService::_wpa2ProfileXml(ssid, u"p&ss<word>"_s);
    QCOMPARE(wpa2.count(escapedName), 2);
    QVERIFY(wpa2.contains(u"                <keyMaterial>p&amp;ss&lt;word&gt;</keyMaterial>\n"_s));
}

void WlanProfileXmlTest::tail_data() {
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("standardError");
    QTest::addColumn<QString>("tail");

    QTest::newRow("output only, trimmed")
        << 1 << u"  There is no profile \"X\" assigned to the specified interface.\r\n\r\n"_s << QString()
        << u"There is no profile \"X\" assigned to the specified interface."_s;
    QTest::newRow("both empty") << 1 << QString() << QString() << u"exit code 1"_s;
    QTest::newRow("white space only") << 87 << u" \r\n"_s << u"\t"_s << u"exit code 87"_s;
    QTest::newRow("error, line feed, output")
        << 1 << u"out text\r\n"_s << u"err text\r\n"_s << u"err text\r\n\nout text"_s;
    QTest::newRow("long text kept whole") << 1 << QString(3000, u'x') << QString() << QString(3000, u'x');
}

void WlanProfileXmlTest::tail() {
    QFETCH(int, exitCode);
    QFETCH(QString, standardOutput);
    QFETCH(QString, standardError);
    QFETCH(QString, tail);
    QCOMPARE(WifiWindowsService::_tail(ProcessResult{exitCode, standardOutput, standardError}), tail);
}

QTEST_GUILESS_MAIN(WlanProfileXmlTest)
#include "tst_wlan_profile_xml.moc"
