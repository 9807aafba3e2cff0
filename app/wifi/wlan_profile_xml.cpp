#include "wlan_profile_xml.h"

#include "wpa_key.h"

#include <QStringList>

namespace {

const QString profileNamespace = QStringLiteral("http://www.microsoft.com/networking/WLAN/profile/v1");

QString indented(int spaces, const QString &text) {
    return QString(spaces, u' ') + text;
}

// The lines up to the authentication, the same in both documents.
QStringList profileHead(const QString &ssid) {
    const QString name = QStringLiteral("<name>") + escapeXml(ssid) + QStringLiteral("</name>");
    return {
        QStringLiteral("<?xml version=\"1.0\"?>"),
        QStringLiteral("<WLANProfile xmlns=\"") + profileNamespace + QStringLiteral("\">"),
        indented(4, name),
        indented(4, QStringLiteral("<SSIDConfig>")),
        indented(8, QStringLiteral("<SSID>")),
        indented(12, QStringLiteral("<hex>") + ssidHex(ssid) + QStringLiteral("</hex>")),
        indented(12, name),
        indented(8, QStringLiteral("</SSID>")),
        indented(4, QStringLiteral("</SSIDConfig>")),
        indented(4, QStringLiteral("<connectionType>ESS</connectionType>")),
        indented(4, QStringLiteral("<connectionMode>manual</connectionMode>")),
        indented(4, QStringLiteral("<MSM>")),
        indented(8, QStringLiteral("<security>")),
        indented(12, QStringLiteral("<authEncryption>")),
    };
}

// The closing lines after the security settings, the same in both documents.
QStringList profileEnd() {
    return {indented(8, QStringLiteral("</security>")), indented(4, QStringLiteral("</MSM>")),
            QStringLiteral("</WLANProfile>")};
}

} // namespace

QString escapeXml(const QString &text) {
    QString escaped = text;
    // For example, R&D<2 becomes R&amp;D<2 here and R&amp;D&lt;2 in the next step; with the
    // ampersand last, the &lt; would turn into &amp;lt;. The carriage return's reference also
    // contains an ampersand, so it too has to come later.
    escaped.replace(u'&', QStringLiteral("&amp;"));
    escaped.replace(u'<', QStringLiteral("&lt;"));
    escaped.replace(u'>', QStringLiteral("&gt;"));
    escaped.replace(u'"', QStringLiteral("&quot;"));
    escaped.replace(u'\'', QStringLiteral("&apos;"));
    // A parser reads a literal carriage return as a line feed, which would
    // name another network or key; a character reference keeps it.
    escaped.replace(u'\r', QStringLiteral("&#13;"));
    return escaped;
}

QString ssidHex(const QString &ssid) {
    return QString::fromLatin1(ssid.toUtf8().toHex()).toUpper();
}

QString openProfileXml(const QString &ssid) {
    QStringList lines = profileHead(ssid);
    lines << indented(16, QStringLiteral("<authentication>open</authentication>"))
          << indented(16, QStringLiteral("<encryption>none</encryption>"))
          << indented(16, QStringLiteral("<useOneX>false</useOneX>"))
          << indented(12, QStringLiteral("</authEncryption>")) << profileEnd();
    return lines.join(u'\n');
}

QString wpa2ProfileXml(const QString &ssid, const QString &password) {
    const QString keyType = isRawKey(password) ? QStringLiteral("networkKey") : QStringLiteral("passPhrase");
    QStringList lines = profileHead(ssid);
    lines << indented(16, QStringLiteral("<authentication>WPA2PSK</authentication>"))
          << indented(16, QStringLiteral("<encryption>AES</encryption>"))
          << indented(16, QStringLiteral("<useOneX>false</useOneX>"))
          << indented(12, QStringLiteral("</authEncryption>")) << indented(12, QStringLiteral("<sharedKey>"))
          << indented(16, QStringLiteral("<keyType>") + keyType + QStringLiteral("</keyType>"))
          << indented(16, QStringLiteral("<protected>false</protected>"))
          << indented(16, QStringLiteral("<keyMaterial>") + escapeXml(password) +
                              QStringLiteral("</keyMaterial>"))
          << indented(12, QStringLiteral("</sharedKey>")) << profileEnd();
    return lines.join(u'\n');
}
