#include "provision_service.h"

#include "build_settings.h"
#include "strip/connection_end.h"
#include "strip/line_reader.h"
#include "strip/strip_socket.h"

#include <QTcpSocket>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Operation log lines, in the order the exchange can reach them.
const QString inputRefusedLine = u"اسم الشبكة أو كلمة المرور تحتوي على رمز غير مدعوم (: أو سطر جديد)."_s;
const QString connectingLine = u"الاتصال بخدمة إعداد المشترك..."_s;
const QString noAnswerInTimeLine = u"لم يرد المشترك في الوقت المحدد."_s;
const QString stripUnavailableLine = u"المشترك غير متاح. تأكد أنه في وضع الإقران."_s;
const QString sendingServerLine = u"إرسال إعدادات السيرفر..."_s;
const QString replyArrivedLine = u"وصل رد من المشترك — جارِ التحقق..."_s;
const QString serverRefusedLine = u"لم يقبل المشترك عنوان الخادم."_s;
const QString sendingWifiLine = u"إرسال بيانات الواي فاي..."_s;
const QString wifiRefusedLine = u"لم يقبل المشترك بيانات الواي فاي."_s;
const QString settingsAcceptedLine = u"تم قبول الإعداد — سيتصل المشترك بالسيرفر الآن."_s;
const QString connectionLostLine = u"انقطع الاتصال بالمشترك بشكل غير متوقع."_s;

const QString serverAcknowledgement = u"ip_ok"_s;
const QString wifiAcknowledgement = u"connect_ok"_s;

// ":" separates the fields of the credentials request and a line feed ends
// it, so neither can be carried inside a field.
bool fitsTheRequest(const QString &field) {
    return !field.contains(u':') && !field.contains(u'\n');
}

// An empty password passes, an empty SSID does not.
bool acceptableCredentials(const QString &ssid, const QString &password) {
    return !ssid.isEmpty() && fitsTheRequest(ssid) && fitsTheRequest(password);
}

QByteArray serverRequest(const QString &serverAddress) {
    return "up:ip:" + serverAddress.toUtf8() + "\r\n";
}

// Nothing is escaped, so acceptableCredentials must have passed first. "Home" and "abc12345" give
// "up:connect:Home:abc12345"; an SSID of "a:b" would add a separator and shift the password.
QByteArray credentialsRequest(const QString &ssid, const QString &password) {
    return "up:connect:" + ssid.toUtf8() + ":" + password.toUtf8() + "\r\n";
}

// The log callback may be empty: nobody listens then.
void write(const LogCallback &log, const QString &line) {
    if (log)
        log(line);
}

// No reply counts as a refusal. The word may stand anywhere in the line, so "+ok:ip_ok" passes,
// but "IP_OK" does not because case matters.
bool acknowledges(const std::optional<QString> &reply, const QString &word) {
    return reply && reply->contains(word, Qt::CaseSensitive);
}

// "Close" ends the connection at once in both directions; the strip's side
// is not waited for.
struct AbortAndDelete {
    void operator()(QTcpSocket *socket) const {
        socket->abort();
        delete socket;
    }
};
using StripConnection = std::unique_ptr<QTcpSocket, AbortAndDelete>;

// One request and the strip's one-line answer to it.
struct StripAnswer {
    bool connectionBroke = false;
    std::optional<QString> reply;
};

QCoro::Task<StripAnswer> ask(QTcpSocket *socket, ConnectionEnd &end, LineReader &reader, QByteArray request) {
    end.lookBeforeSending();
    const SendOutcome sent = co_await sendAll(socket, std::move(request));
    if (sent == SendOutcome::failed)
        co_return StripAnswer{true, std::nullopt};
    std::optional<QString> reply = co_await reader.readLine();
    // A reply that did arrive counts even if the connection broke right after
    // it. Without one, a strip that reset the connection broke it; one that
    // closed it in an orderly way gave no answer.
    co_return StripAnswer{!reply && (connectionFailed(*socket) || end.resetByPeer()), std::move(reply)};
}

} // namespace

ProvisionKorinService::ProvisionKorinService()
    : ProvisionKorinService(Options{}) {}

ProvisionKorinService::ProvisionKorinService(Options options)
    : m_options(std::move(options)) {
    // Filled in once here, so each exchange copies options that already hold the address to send.
    if (m_options.cloudServerIpv4.isEmpty())
        m_options.cloudServerIpv4 = QString::fromLatin1(BuildSettings::cloudServerIpv4);
}

QCoro::Task<KorinProvisionResult> ProvisionKorinService::provision(QString ssid, QString password,
                                                                   LogCallback log) {
    // The options are copied into the static coroutine's frame, so it never touches this object
    // after a suspension.
    return exchange(m_options, std::move(ssid), std::move(password), std::move(log));
}

QCoro::Task<KorinProvisionResult> ProvisionKorinService::exchange(Options options, QString ssid,
                                                                  QString password, LogCallback log) {
    if (!acceptableCredentials(ssid, password)) {
        write(log, inputRefusedLine);
        co_return KorinProvisionResult::rejected;
    }

    write(log, connectingLine);
    const StripConnection socket(new QTcpSocket);
    const ConnectOutcome connection =
        co_await connectWithin(socket.get(), options.stripAddress, options.stripPort, options.connectLimit);
    if (connection == ConnectOutcome::timedOut) {
        write(log, noAnswerInTimeLine);
        co_return KorinProvisionResult::unreachable;
    }
    if (connection == ConnectOutcome::failed) {
        write(log, stripUnavailableLine);
        co_return KorinProvisionResult::unreachable;
    }

    // Declared after the socket, so both let go of the socket first; the
    // connection ends once both the socket and this have closed it.
    ConnectionEnd end(*socket);
    LineReader reader(socket.get(), options.replyLimit);
    reader.start();

    write(log, sendingServerLine);
    const StripAnswer serverAnswer =
        co_await ask(socket.get(), end, reader, serverRequest(options.cloudServerIpv4));
    if (serverAnswer.connectionBroke) {
        write(log, connectionLostLine);
        co_return KorinProvisionResult::error;
    }
    write(log, replyArrivedLine);
    if (!acknowledges(serverAnswer.reply, serverAcknowledgement)) {
        write(log, serverRefusedLine);
        co_return KorinProvisionResult::rejected;
    }

    write(log, sendingWifiLine);
    const StripAnswer wifiAnswer =
        co_await ask(socket.get(), end, reader, credentialsRequest(ssid, password));
    if (wifiAnswer.connectionBroke) {
        write(log, connectionLostLine);
        co_return KorinProvisionResult::error;
    }
    write(log, replyArrivedLine);
    if (!acknowledges(wifiAnswer.reply, wifiAcknowledgement)) {
        write(log, wifiRefusedLine);
        co_return KorinProvisionResult::rejected;
    }

    write(log, settingsAcceptedLine);
    co_return KorinProvisionResult::success;
}
