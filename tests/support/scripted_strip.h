#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <memory>

class QTcpServer;
class QTcpSocket;

// A fake strip setup service: a real TCP server on 127.0.0.1 (port 0) that
// records every byte it receives, per connection, and answers as the test
// scripted it. Actions are tied to moments of a connection: its acceptance,
// the first byte of its n-th line, or that line's line feed. They run in
// order; a pause holds back the actions after it.
class ScriptedStrip : public QObject {
    Q_OBJECT
public:
    struct Action {
        enum class Kind { send, pause, close, reset };

        Kind kind = Kind::send;
        QByteArray bytes;
        std::chrono::milliseconds duration{0};

        static Action send(QByteArray bytes);
        static Action pause(std::chrono::milliseconds duration);
        // Closes the strip's end in an orderly way after what was sent.
        static Action close();
        // Drops the connection with a TCP reset.
        static Action reset();
    };
    using Actions = QList<Action>;

    explicit ScriptedStrip(QObject *parent = nullptr);
    ~ScriptedStrip() override;

    bool listen();
    QString address() const;
    quint16 port() const;

    void onConnection(Actions actions);
    // Line numbers count from 0 within each connection.
    void onLineStart(int line, Actions actions);
    void onLine(int line, Actions actions);

    int connectionCount() const { return int(m_connections.size()); }
    // Bytes received on the latest connection, exactly as they came.
    QByteArray received() const;
    // True once every accepted connection has ended.
    bool allConnectionsEnded() const;

private:
    struct Connection {
        QPointer<QTcpSocket> socket;
        QByteArray received;
        int linesEnded = 0;
        bool atLineStart = true;
        Actions queue;
        bool running = false;
        bool ended = false;
    };

    void accept(QTcpSocket *socket);
    void receive(Connection &connection);
    void enqueue(Connection &connection, const Actions &actions);
    void runNext(Connection &connection);

    QTcpServer *m_server = nullptr;
    Actions m_onConnection;
    QHash<int, Actions> m_onLineStart;
    QHash<int, Actions> m_onLine;
    QList<std::shared_ptr<Connection>> m_connections;
};
