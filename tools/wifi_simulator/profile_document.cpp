/*
 * Turns the bytes of a WLAN profile into a Profile, or throws at the first rule they break.
 * readDocument() loads the whole XML into a tree of Element values, checkTopLevelOrder() tests the
 * sequence under the root, and parseProfileDocument() then picks out the fields, with required()
 * turning an absent element into the format error. The key is checked last because its rules
 * depend on the authentication read before it.
 */
#include "profile_document.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

const QString profileNamespace = QStringLiteral("http://www.microsoft.com/networking/WLAN/profile/v1");

// Top-level elements in the order the schema enforces.
const QStringList topLevelOrder{QStringLiteral("name"), QStringLiteral("SSIDConfig"),
                                QStringLiteral("connectionType"), QStringLiteral("connectionMode"),
                                QStringLiteral("MSM")};

// One XML element with its subtree held by value. text joins the character data directly inside
// it, including white space between children, but not the children's own text.
struct Element {
    QString name;
    QString namespaceUri;
    QString text;
    QList<Element> children;

    // Matches the local name only and returns the first of several. The pointer leads into this
    // element's list, so it is valid only while the tree lives and stays unchanged.
    const Element *child(const QString &childName) const {
        for (const Element &candidate : children) {
            if (candidate.name == childName)
                return &candidate;
        }
        return nullptr;
    }
};

[[noreturn]] void formatError() {
    throw ProfileFormatError("Profile format error 0x1:\r\nThe network connection profile is corrupted.");
}

// Expects the reader on a start tag and leaves it on the matching end tag. Nested calls consume
// their own end tags, so the one that stops this loop belongs to this element. The hasError() test
// is needed because a broken document may never deliver that tag.
Element readElement(QXmlStreamReader &reader) {
    Element element;
    element.name = reader.name().toString();
    element.namespaceUri = reader.namespaceUri().toString();
    while (reader.readNext() != QXmlStreamReader::EndElement && !reader.hasError()) {
        if (reader.isStartElement())
            element.children.append(readElement(reader));
        else if (reader.isCharacters())
            element.text += reader.text();
    }
    return element;
}

Element readDocument(const QByteArray &document) {
    QXmlStreamReader reader(document);
    std::optional<Element> root;
    // Reading goes on after the root is complete, so malformed content behind it is refused too.
    // Empty input ends here with no root and gets the same error.
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isStartElement() && !root)
            root = readElement(reader);
    }
    if (reader.hasError() || !root)
        formatError();
    return *root;
}

const Element &required(const Element *element) {
    if (!element)
        formatError();
    return *element;
}

void checkTopLevelOrder(const Element &root) {
    qsizetype last = -1;
    for (const Element &child : root.children) {
        const qsizetype position = topLevelOrder.indexOf(child.name);
        // One comparison covers three cases: an unknown element has position -1, a repeated one
        // equals last, and a misplaced one lies below it. Gaps pass, so 0, 1, 2, 4 without
        // connectionMode is accepted, while other absent elements are caught by required() later.
        if (position <= last)
            formatError();
        last = position;
    }
}

bool isRawKey(const QString &key) {
    static const QRegularExpression hexadecimal(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    return hexadecimal.match(key).hasMatch();
}

// What Windows makes of a name element without a hex element beside it: a
// Unicode to ASCII conversion, which leaves no letter outside ASCII standing.
QString asciiConverted(const QString &name) {
    QString ascii = name;
    for (QChar &character : ascii) {
        if (character.unicode() > 0x7f)
            character = u'?';
    }
    return ascii;
}

// The SSID of an SSID element: its hex element (UTF-8 bytes in hexadecimal)
// where there is one, else the converted name.
QString ssidOf(const Element &ssid) {
    // The name element must be present even when the hex element decides the SSID.
    const QString name = required(ssid.child(QStringLiteral("name"))).text;
    if (const Element *hex = ssid.child(QStringLiteral("hex"))) {
        const QString digits = hex->text.trimmed();
        const QByteArray bytes = QByteArray::fromHex(digits.toLatin1());
        // fromHex() skips characters that are not digits, so the bytes are turned back and
        // compared: "4z6f" comes back as "046f" and is refused. Case is ignored because toHex()
        // writes lower case. A valid "436166C3A9" gives "Café".
        if (digits.isEmpty() || digits.size() % 2 != 0 ||
            bytes.toHex().compare(digits.toLatin1(), Qt::CaseInsensitive) != 0)
            formatError();
        return QString::fromUtf8(bytes);
    }
    return asciiConverted(name);
}

bool isPassPhrase(const QString &key) {
    // A key of 64 hexadecimal digits is too long here, so it passes only under the type
    // networkKey.
    if (key.size() < 8 || key.size() > 63)
        return false;
    for (const QChar character : key) {
        if (character.unicode() < 0x20 || character.unicode() > 0x7e)
            return false;
    }
    return true;
}

} // namespace

Profile parseProfileDocument(const QByteArray &document) {
    const Element root = readDocument(document);
    // The namespace is checked on the root alone; below it, elements are found by local name.
    if (root.name != QLatin1String("WLANProfile") || root.namespaceUri != profileNamespace)
        formatError();
    checkTopLevelOrder(root);

    Profile profile;
    // The name is kept as written, spaces included, unlike the trimmed authentication and
    // encryption.
    profile.name = required(root.child(QStringLiteral("name"))).text;
    const Element &ssidConfig = required(root.child(QStringLiteral("SSIDConfig")));
    const Element &ssid = required(ssidConfig.child(QStringLiteral("SSID")));
    profile.ssid = ssidOf(ssid);
    // Only the presence of this element is checked; its text is not used.
    required(root.child(QStringLiteral("connectionType")));

    const Element &security =
        required(required(root.child(QStringLiteral("MSM"))).child(QStringLiteral("security")));
    const Element &authEncryption = required(security.child(QStringLiteral("authEncryption")));
    profile.authentication = required(authEncryption.child(QStringLiteral("authentication"))).text.trimmed();
    profile.encryption = required(authEncryption.child(QStringLiteral("encryption"))).text.trimmed();
    if (profile.name.isEmpty() || profile.authentication.isEmpty())
        formatError();

    // Other authentications skip this block, leaving keyType and keyMaterial as Profile
    // initialises them, even if the document has a sharedKey.
    if (profile.authentication == QLatin1String("WPA2PSK")) {
        const Element &sharedKey = required(security.child(QStringLiteral("sharedKey")));
        profile.keyType = required(sharedKey.child(QStringLiteral("keyType"))).text.trimmed();
        // Not trimmed, because a space is a valid pass phrase character and counts towards its
        // length.
        profile.keyMaterial = required(sharedKey.child(QStringLiteral("keyMaterial"))).text;
        const bool keyFitsType =
            profile.keyType == QLatin1String("passPhrase")   ? isPassPhrase(profile.keyMaterial)
            : profile.keyType == QLatin1String("networkKey") ? isRawKey(profile.keyMaterial)
                                                             : false;
        if (!keyFitsType)
            formatError();
    }
    return profile;
}
