#pragma once

#include <QtGlobal>

#include <atomic>
#include <thread>

// A port on 127.0.0.1 whose listener, on a thread of its own, closes every
// connection as soon as it has accepted it. The peer's end then arrives at
// the client right after the handshake, before the client's own code has
// looked at its socket.
class ClosingListener {
public:
    ClosingListener();
    ~ClosingListener();

    ClosingListener(const ClosingListener &) = delete;
    ClosingListener &operator=(const ClosingListener &) = delete;

    // 0 when the port could not be opened.
    quint16 port() const { return m_port.load(); }
    int accepted() const { return m_accepted.load(); }

private:
    void serve();

    std::atomic<quint16> m_port{0};
    std::atomic<int> m_accepted{0};
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};
