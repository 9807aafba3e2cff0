#include "response_body.h"

#include "transport_errors.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

#include <cmath>

namespace {

enum class Charset { Utf8, Latin1, Ascii };

const QList<QByteArray> utf8Names = {"utf-8", "utf8"};
const QList<QByteArray> latin1Names = {"iso-8859-1", "iso8859-1", "iso_8859-1", "iso_8859-1:1987",
                                       "latin1",     "latin-1",   "l1",         "iso-ir-100",
                                       "cp819",      "ibm819",    "csisolatin1"};
const QList<QByteArray> asciiNames = {"us-ascii", "ascii", "us",     "iso646-us", "ansi_x3.4-1968",
                                      "iso-ir-6", "cp367", "ibm367", "csascii",   "iso_646.irv:1991"};

// Trims outside and inside the quotes, so a quoted " UTF-8 " becomes utf-8. The size check keeps a
// lone quote from counting as both ends. The lower case is what the name lists rely on.
QByteArray unquoted(QByteArray value) {
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        value = value.mid(1, value.size() - 2);
    return value.trimmed().toLower();
}

Charset charsetOf(const QByteArray &contentType) {
    const QList<QByteArray> parts = contentType.split(';');
    const QByteArray mimeType = parts.value(0).trimmed().toLower();
    // Part 0 is the media type. The first charset parameter settles the result even when its name
    // is unknown: "application/json; charset=x" gives Latin1, not the JSON default.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts[i].trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().toLower() != "charset")
            continue;
        const QByteArray name = unquoted(parameter.mid(equals + 1));
        if (utf8Names.contains(name))
            return Charset::Utf8;
        if (latin1Names.contains(name))
            return Charset::Latin1;
        if (asciiNames.contains(name))
            return Charset::Ascii;
        return Charset::Latin1;
    }
    return mimeType == "application/json" ? Charset::Utf8 : Charset::Latin1;
}

QString numberText(double number) {
    // Below 2^53 a double holds whole numbers exactly and the cast to qint64 stays in range: 401.0
    // gives "401", while 1.5 and 1e20 take the general format.
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.007199254740992e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

} // namespace

QString decodeResponseText(const QByteArray &body, const QByteArray &contentType) {
    switch (charsetOf(contentType)) {
    case Charset::Latin1:
        return QString::fromLatin1(body);
    case Charset::Ascii:
        for (qsizetype i = 0; i < body.size(); ++i) {
            // The cast matters where char is signed: 0xE9 would compare as -23 and pass as ASCII.
            if (static_cast<unsigned char>(body[i]) > 0x7F)
                throw ResponseDecodingError(
                    QStringLiteral("Invalid US-ASCII byte in the response at offset %1.").arg(i));
        }
        return QString::fromLatin1(body);
    case Charset::Utf8:
        break;
    }
    // Stateless makes a sequence cut off at the end of the body an error, instead of being held
    // back for more input.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The conversion runs when the result becomes a QString, so that type is needed here: with
    // auto, hasError() would be asked before anything was decoded.
    QString text = decoder.decode(body);
    if (decoder.hasError())
        throw ResponseDecodingError(QStringLiteral("The response is not valid UTF-8."));
    return text;
}

QString jsonTextForm(const QJsonValue &value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return numberText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array: {
        QStringList items;
        for (const QJsonValue &item : value.toArray())
            items << jsonTextForm(item);
        return u'[' + items.join(QStringLiteral(", ")) + u']';
    }
    case QJsonValue::Object: {
        QStringList pairs;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // A validation report echoes what was typed, a password too.
            if (it.key() != QLatin1String("input"))
                pairs << it.key() + QStringLiteral(": ") + jsonTextForm(it.value());
        }
        return u'{' + pairs.join(QStringLiteral(", ")) + u'}';
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}
