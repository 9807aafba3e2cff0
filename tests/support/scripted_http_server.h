#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>

#include <chrono>
#include <optional>

class QTcpSocket;

// A real HTTP/1.1 server on 127.0.0.1 (port 0) that records every request
// byte for byte and answers each path as the test scripted it: status,
// headers, body, delays, a slow drip or no answer at all. With a TLS
// configuration it speaks HTTPS.
class ScriptedHttpServer : public QObject {
    Q_OBJECT
public:
    struct Reply {
        int status = 200;
        std::optional<QByteArray> contentType = QByteArray("application/json");
        QByteArray body;
        std::chrono::milliseconds delay{0};     // before the status line
        std::chrono::milliseconds dripEvery{0}; // one body byte per interval
        bool neverAnswer = false;
        QList<QPair<QByteArray, QByteArray>> headers{}; // further header lines, e.g. Location

        // A JSON answer with this status, after the delay.
        static Reply json(int status, const QByteArray &body, std::chrono::milliseconds delay = {}) {
            Reply reply{status, QByteArray("application/json"), body};
            reply.delay = delay;
            return reply;
        }
    };

    struct Request {
        QByteArray method;
        QByteArray path;
        QList<QPair<QByteArray, QByteArray>> headers; // names as sent
        QByteArray body;

        std::optional<QByteArray> header(const QByteArray &name) const;
    };

    explicit ScriptedHttpServer(QObject *parent = nullptr);
    ~ScriptedHttpServer() override;

    // Listens on 127.0.0.1:0; with tls, as HTTPS.
    bool listen(std::optional<QSslConfiguration> tls = std::nullopt);
    QUrl baseUrl() const;

    // While not listening, connections are refused; the port keeps its number.
    bool setListening(bool listening);

    void setReply(const QByteArray &path, Reply reply);
    // Answers the path's requests with these replies in turn; the last one repeats.
    void setReplies(const QByteArray &path, QList<Reply> replies);
    QList<Request> requests() const { return m_requests; }
    // How many requests were made to the path.
    int requestsTo(const QByteArray &path) const {
        int count = 0;
        for (const Request &request : m_requests)
            count += request.path == path;
        return count;
    }

signals:
    void requestReceived();

private:
    void onConnection(QTcpSocket *socket);
    void onData(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);

    QTcpServer *m_server = nullptr;
    quint16 m_port = 0;
    bool m_tls = false;
    QHash<QByteArray, QList<Reply>> m_replies;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QList<Request> m_requests;
    QList<QPointer<QTcpSocket>> m_sockets;
};
