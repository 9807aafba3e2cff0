#pragma once

#include <QObject>
#include <QTcpServer>

#include <functional>

// Hears the netsh simulator announce a change of the Wi-Fi world (see
// RAVLO_WIFI_SIM_NOTIFY) and answers only after the world has followed it,
// so that by the time a netsh invocation ends, the ports fit the new state.
class ChangeNoticeListener : public QObject {
    Q_OBJECT
public:
    explicit ChangeNoticeListener(std::function<void()> follow, QObject *parent = nullptr);

    // Listens on 127.0.0.1; 0 picks a free port.
    bool listen(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

private:
    void accept();

    std::function<void()> m_follow;
    QTcpServer m_server;
};
