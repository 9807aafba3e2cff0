#pragma once

#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include <chrono>
#include <functional>

// A loopback port that accepts connections only while a condition holds, such
// as "the simulated PC is joined to the strip's network": otherwise nothing
// listens there and a connection is refused, as on a network without the peer.
// The condition is looked at every few milliseconds.
class GatedListener : public QObject {
    Q_OBJECT
public:
    explicit GatedListener(std::function<bool()> open,
                           std::chrono::milliseconds checkEvery = std::chrono::milliseconds(10),
                           QObject *parent = nullptr);

    quint16 port() const { return m_port; }
    bool isOpen() const { return m_server.isListening(); }
    // Connections accepted so far.
    int accepted() const { return m_accepted; }
    // Looks at the condition now, without waiting for the next check.
    void update();

private:
    std::function<bool()> m_open;
    QTcpServer m_server;
    QTimer m_check;
    quint16 m_port = 0;
    int m_accepted = 0;
};
