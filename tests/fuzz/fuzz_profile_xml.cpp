// Builds both WLAN profile documents from an arbitrary SSID and password and
// reads them back as Windows would read the file: the document must be
// well-formed XML with its fixed structure, both name elements and the key
// material must read back exactly the input, and the hex element spell the
// SSID's UTF-8 bytes in upper-case hexadecimal.
//
// Characters that XML 1.0 cannot carry at all (U+0000-U+0008, U+000B, U+000C,
// U+000E-U+001F, U+FFFE, U+FFFF) have no escape. For such input the document
// must keep them and so not be well-formed: the profile is then refused as a
// whole when it is added, rather than stored for some other name or key.
//
// Input: the first byte is the length of the SSID in bytes; the SSID follows,
// then the password, both UTF-8 (malformed bytes become U+FFFD).
#include "fuzz_check.h"
#include "wifi/wlan_profile_xml.h"

#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString profileNamespace = QStringLiteral("http://www.microsoft.com/networking/WLAN/profile/v1");

struct Reading {
    bool wellFormed = false;
    QString error;
    QString rootNamespace;
    QStringList elements; // "<name" and "/name", in document order
    QStringList names;
    QStringList hexes;
    QStringList keys;
};

// The Char production of XML 1.0.
bool xmlCarries(char32_t character) {
    return character == 0x9 || character == 0xA || character == 0xD ||
           (character >= 0x20 && character <= 0xD7FF) || (character >= 0xE000 && character <= 0xFFFD) ||
           (character >= 0x10000 && character <= 0x10FFFF);
}

bool xmlCarries(const QString &text) {
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(), [](uint c) { return xmlCarries(char32_t(c)); });
}

Reading read(const QString &document) {
    // As the file holds it: UTF-8, which the declaration leaves as the default.
    QXmlStreamReader xml(document.toUtf8());
    Reading reading;
    QString *text = nullptr;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            const QString name = xml.name().toString();
            if (reading.elements.isEmpty())
                reading.rootNamespace = xml.namespaceUri().toString();
            reading.elements << u'<' + name;
            text = nullptr;
            if (name == u"name") {
                reading.names.append(QString());
                text = &reading.names.last();
            } else if (name == u"hex") {
                reading.hexes.append(QString());
                text = &reading.hexes.last();
            } else if (name == u"keyMaterial") {
                reading.keys.append(QString());
                text = &reading.keys.last();
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            reading.elements << u'/' + xml.name().toString();
            text = nullptr;
            break;
        case QXmlStreamReader::Characters:
            if (text)
                *text += xml.text();
            break;
        default:
            break;
        }
    }
    reading.wellFormed = !xml.hasError();
    reading.error = xml.errorString();
    return reading;
}

void checkDocument(const QString &kind, const QString &document, const Reading &plain, const QString &ssid,
                   const QStringList &keys, bool carried) {
    if (!carried) {
        // Judged by the Char production itself: Qt 6.4's reader lets a U+0000
        // right after "]" pass without a word.
        require(!xmlCarries(document), "a character XML cannot carry leaves the document not well-formed",
                kind + u'\n' + visible(document));
        return;
    }
    const Reading reading = read(document);
    require(reading.wellFormed, "the profile document is well-formed", kind + u'\n' + reading.error);
    require(reading.rootNamespace == profileNamespace, "the document is a WLAN profile", kind);
    require(reading.elements == plain.elements, "the values add no element and remove none", kind);
    require(reading.names == QStringList{ssid, ssid}, "both names read back as the SSID",
            kind + u'\n' + visible(ssid) + u'\n' + visible(reading.names.join(u'|')));
    const QString hex = QString::fromLatin1(ssid.toUtf8().toHex()).toUpper();
    require(reading.hexes == QStringList{hex}, "the hex element spells the SSID's UTF-8 bytes",
            kind + u'\n' + visible(reading.hexes.join(u'|')));
    require(reading.keys == keys, "the key material reads back as the password",
            kind + u'\n' + visible(keys.join(u'|')) + u'\n' + visible(reading.keys.join(u'|')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray input = fuzzBytes(data, size);
    const qsizetype ssidSize = input.isEmpty() ? 0 : static_cast<unsigned char>(input[0]);
    const QString ssid = QString::fromUtf8(input.mid(1, ssidSize));
    const QString password = QString::fromUtf8(input.mid(1 + ssidSize));

    static const Reading plainOpen = read(openProfileXml(QStringLiteral("x")));
    static const Reading plainWpa2 = read(wpa2ProfileXml(QStringLiteral("x"), QStringLiteral("x")));

    const bool ssidCarried = xmlCarries(ssid);
    checkDocument(QStringLiteral("open"), openProfileXml(ssid), plainOpen, ssid, {}, ssidCarried);
    checkDocument(QStringLiteral("wpa2"), wpa2ProfileXml(ssid, password), plainWpa2, ssid, {password},
                  ssidCarried && xmlCarries(password));
    return 0;
}
