// The profile documents, the XML escaping of inserted values and the short
// message made of a failed netsh run.
#include "wifi/process_result.h"
#include "wifi/wlan_profile_xml.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// What Windows reads from the profile file: the texts of the name elements and
// of the key material, or the parser's complaint.
struct ProfileValues {
    QStringList names;
    // The SSIDs the hex elements spell, as UTF-8.
    QStringList hexSsids;
    QStringList keyTypes;
    QStringList keys;
    QString error;
};

ProfileValues valuesOf(const QString &document) {
    QXmlStreamReader xml(document.toUtf8());
    ProfileValues values;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name")
            values.names.append(xml.readElementText());
        else if (xml.name() == u"hex")
            values.hexSsids.append(QString::fromUtf8(QByteArray::fromHex(xml.readElementText().toLatin1())));
        else if (xml.name() == u"keyType")
            values.keyTypes.append(xml.readElementText());
        else if (xml.name() == u"keyMaterial")
            values.keys.append(xml.readElementText());
    }
    if (xml.hasError())
        values.error = xml.errorString();
    return values;
}

} // namespace

class WlanProfileXmlTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row of the slot with the same name plus "_data"; slots
    // without such a partner run once.
    void escapeXml_data();
    void escapeXml();
    void openProfileDocument();
    void wpa2ProfileDocument();
    void documentsEscapeNameAndPassword();
    void documentsReadBackTheValues_data();
    void documentsReadBackTheValues();
    void tail_data();
    void tail();
};

void WlanProfileXmlTest::escapeXml_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << u"Home Net"_s << u"Home Net"_s;
    // The ampersand must not be replaced after the others: turning < into &lt; first and & into
    // &amp; second would give &amp;lt;.
    QTest::newRow("all five") << u"&<>\"'"_s << u"&amp;&lt;&gt;&quot;&apos;"_s;
    // The input is five literal characters, not an entity. Only its ampersand changes, giving
    // &amp; followed by the untouched "amp;".
    QTest::newRow("entity-like text escaped once") << u"&amp;"_s << u"&amp;amp;"_s;
    QTest::newRow("arabic and other characters untouched") << u"شبكة/\\%$"_s << u"شبكة/\\%$"_s;
    // XML parsers turn a literal CR LF or a lone CR into one line feed. Written as &#13; the
    // carriage return survives, while the line feed can stay as it is.
    QTest::newRow("carriage return as a character reference") << u"a\r\nb\r"_s << u"a&#13;\nb&#13;"_s;
    QTest::newRow("tab and line feed untouched") << u"a\tb\nc"_s << u"a\tb\nc"_s;
    // No escape exists for these: they stay, so Windows refuses the document.
    QTest::newRow("characters xml cannot carry kept") << u"a\u0001b\uFFFF"_s << u"a\u0001b\uFFFF"_s;
    QTest::newRow("empty") << QString() << QString();
}

void WlanProfileXmlTest::escapeXml() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(::escapeXml(text), escaped);
}

void WlanProfileXmlTest::openProfileDocument() {
    const QString expected = u"<?xml version=\"1.0\"?>\n"
                             "<WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">\n"
                             "    <name>MERAK_TAP_1A2B3C</name>\n"
                             "    <SSIDConfig>\n"
                             "        <SSID>\n"
                             "            <hex>4D4552414B5F5441505F314132423343</hex>\n"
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
    QCOMPARE(openProfileXml(u"MERAK_TAP_1A2B3C"_s), expected);
}

void WlanProfileXmlTest::wpa2ProfileDocument() {
    const QString expected = u"<?xml version=\"1.0\"?>\n"
                             "<WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">\n"
                             "    <name>Home Net</name>\n"
                             "    <SSIDConfig>\n"
                             "        <SSID>\n"
                             "            <hex>486F6D65204E6574</hex>\n"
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
    QCOMPARE(wpa2ProfileXml(u"Home Net"_s, u"secret123"_s), expected);
}

void WlanProfileXmlTest::documentsEscapeNameAndPassword() {
    const QString ssid = u"Tom & Jerry's <\"Net\">"_s;
    const QString escapedName = u"<name>Tom &amp; Jerry&apos;s &lt;&quot;Net&quot;&gt;</name>"_s;

    const QString open = openProfileXml(ssid);
    // The SSID is inserted twice, as profile name and as SSID name, and both places must be
    // escaped.
    QCOMPARE(open.count(escapedName), 2);
    QVERIFY(!open.contains(ssid));

    const QString wpa2 = wpa2ProfileXml(ssid, u"p&ss<word>"_s);
    QCOMPARE(wpa2.count(escapedName), 2);
    // The leading spaces and the line feed tie the match to a complete line of the document, not
    // just to the escaped password somewhere in it.
    QVERIFY(wpa2.contains(u"                <keyMaterial>p&amp;ss&lt;word&gt;</keyMaterial>\n"_s));
}

void WlanProfileXmlTest::documentsReadBackTheValues_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("keyType");

    const QString passPhrase = u"passPhrase"_s;
    QTest::newRow("plain") << u"Home Net"_s << u"secret123"_s << passPhrase;
    QTest::newRow("xml specials") << u"Tom & Jerry's <\"Net\">"_s << u"p&ss<word>]]>"_s << passPhrase;
    QTest::newRow("arabic") << u"شبكة البيت"_s << u"كلمة سر 123"_s << passPhrase;
    QTest::newRow("emoji") << u"Café 📶"_s << u"secret123"_s << passPhrase;
    QTest::newRow("white space at both ends") << u" lead\ttrail "_s << u" pass word "_s << passPhrase;
    QTest::newRow("carriage return ending the password") << u"Home Net"_s << u"secret123\r"_s << passPhrase;
    QTest::newRow("line ends in the ssid") << u"a\r\nb\nc\r"_s << u"secret123"_s << passPhrase;
    // Found by fuzz_profile_xml: the carriage return read back as a line feed.
    QTest::newRow("fuzzed: carriage return in the key material")
        << u"شبكة/\uFFFD,\uFFFDا l\uFFFD\uFFFD\uFFFD"_s << u"\r &\uFFFD"_s << passPhrase;
    QTest::newRow("raw key of 64 hexadecimal digits")
        << u"Home Net"_s << u"0123456789abcdefABCDEF0123456789abcdef0123456789ABCDEF0123456789"_s
        << u"networkKey"_s;
    QTest::newRow("63 hexadecimal digits are a pass phrase")
        << u"Home Net"_s << QString(63, u'a') << passPhrase;
    QTest::newRow("65 hexadecimal digits are no raw key") << u"Home Net"_s << QString(65, u'a') << passPhrase;
    QTest::newRow("64 characters, one not hexadecimal")
        << u"Home Net"_s << QString(63, u'a') + u'g' << passPhrase;
}

void WlanProfileXmlTest::documentsReadBackTheValues() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, keyType);

    const ProfileValues open = valuesOf(openProfileXml(ssid));
    QCOMPARE(open.error, QString());
    QCOMPARE(open.names, QStringList({ssid, ssid}));
    QCOMPARE(open.hexSsids, QStringList{ssid});
    QCOMPARE(open.keys, QStringList());

    const ProfileValues wpa2 = valuesOf(wpa2ProfileXml(ssid, password));
    QCOMPARE(wpa2.error, QString());
    QCOMPARE(wpa2.names, QStringList({ssid, ssid}));
    QCOMPARE(wpa2.hexSsids, QStringList{ssid});
    QCOMPARE(wpa2.keyTypes, QStringList{keyType});
    QCOMPARE(wpa2.keys, QStringList{password});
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
    // Text made only of white space counts as no text, so the message falls back to the exit code,
    // here 87.
    QTest::newRow("white space only") << 87 << u" \r\n"_s << u"\t"_s << u"exit code 87"_s;
    // Standard error comes first, then a line feed, then standard output. Trimming affects only
    // the outer ends: the CR LF after "err text" stays and the one after "out text" goes.
    QTest::newRow("error, line feed, output")
        << 1 << u"out text\r\n"_s << u"err text\r\n"_s << u"err text\r\n\nout text"_s;
    // Despite the function's name nothing is cut off: 3000 characters go in and 3000 come out.
    QTest::newRow("long text kept whole") << 1 << QString(3000, u'x') << QString() << QString(3000, u'x');
}

void WlanProfileXmlTest::tail() {
    QFETCH(int, exitCode);
    QFETCH(QString, standardOutput);
    QFETCH(QString, standardError);
    QFETCH(QString, tail);
    // Both texts are QStrings, so swapping them here would still compile; the row with error and
    // output together would then fail.
    QCOMPARE(processTail(ProcessResult{exitCode, standardOutput, standardError}), tail);
}

// Runs the slots under a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(WlanProfileXmlTest)
#include "tst_wlan_profile_xml.moc"
