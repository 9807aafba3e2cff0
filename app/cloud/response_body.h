#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

// Decodes a response body by the charset its Content-Type names: UTF-8,
// ISO-8859-1 or US-ASCII by their usual names; UTF-8 for "application/json"
// without a charset; ISO-8859-1 otherwise, also without the header.
// Throws ResponseDecodingError for bytes that are invalid in that charset.
QString decodeResponseText(const QByteArray &body, const QByteArray &contentType);

// The readable text form of a JSON value used in error texts: strings as they
// are, numbers and booleans as usual, arrays as "[a, b]", objects as
// "{key: value, ...}", without quotes, so nested messages stay searchable.
// An object's "input" is left out: validation reports echo what was typed
// there, a password too, and the text goes to logs.
QString jsonTextForm(const QJsonValue &value);
