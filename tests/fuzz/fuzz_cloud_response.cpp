// Runs a cloud answer through what a failed call does with it: decoding by
// charset, reading the JSON object, choosing the error detail and turning it
// into the message the user sees.
//
// Input: a first line "<status> <Content-Type>", then the body. Without a line
// feed the whole input is a JSON body of a status 400 answer.
#include "cloud/api_client.h"
#include "cloud/api_error_text.h"
#include "cloud/api_exception.h"
#include "cloud/response_body.h"
#include "cloud/transport_errors.h"
#include "fuzz_check.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <exception>

namespace {

struct Answer {
    int status = 400;
    QByteArray contentType = "application/json";
    QByteArray body;
};

Answer answerFrom(const QByteArray &input) {
    const qsizetype lineEnd = input.indexOf('\n');
    if (lineEnd < 0)
        return Answer{400, "application/json", input};
    const QByteArray head = input.left(lineEnd);
    Answer answer{0, QByteArray(), input.mid(lineEnd + 1)};
    qsizetype digits = 0;
    while (digits < head.size() && digits < 3 && head[digits] >= '0' && head[digits] <= '9')
        answer.status = answer.status * 10 + (head[digits++] - '0');
    answer.contentType = head.mid(digits + 1);
    return answer;
}

// Decoding keeps every character: the text is the body again in its charset,
// a UTF-8 byte order mark aside.
bool keepsTheBody(const QString &text, const QByteArray &body) {
    const QByteArray byteOrderMark = "\xEF\xBB\xBF";
    const QByteArray utf8 = text.toUtf8();
    return utf8 == body || (body.startsWith(byteOrderMark) && utf8 == body.mid(byteOrderMark.size())) ||
           QString::fromLatin1(body) == text;
}

void checkMessage(const QString &message) {
    require(!message.isEmpty(), "the user is always shown a message");
}

void checkFailedAnswer(const Answer &answer, const QString &text) {
    const QJsonObject object = ApiClient::_decode(text);
    const QString detail = ApiClient::_detail(object, answer.status);
    const auto holds = [&object](const QString &key) {
        const QJsonValue value = object.value(key);
        return !value.isUndefined() && !value.isNull();
    };
    if (!holds(QStringLiteral("detail")) && !holds(QStringLiteral("error")))
        require(detail == QStringLiteral("http_%1").arg(answer.status),
                "without a detail the status is named", detail);

    // Arrays and nested values of any depth have a text form as well.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (document.isArray())
        jsonTextForm(document.array());

    const ApiException failure(detail, answer.status);
    const QString message = apiErrorText(failure);
    checkMessage(message);
    require(apiErrorText(std::make_exception_ptr(failure)) == message,
            "the message is the same however the failure is handed over");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const Answer answer = answerFrom(fuzzBytes(data, size));
    QString text;
    try {
        text = decodeResponseText(answer.body, answer.contentType);
    } catch (const ResponseDecodingError &) {
        checkMessage(apiErrorText(std::current_exception()));
        return 0;
    }
    require(keepsTheBody(text, answer.body), "decoding keeps every character of the body");
    checkFailedAnswer(answer, text);
    return 0;
}
