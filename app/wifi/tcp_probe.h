#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

// A TCP address to probe and how long the connection attempt may take.
struct TcpEndpoint {
    QString host;
    quint16 port = 0;
    std::chrono::milliseconds timeLimit{0};
};

// Whether a TCP connection to the endpoint opens within its time limit. The
// connection is closed at once; nothing is sent. Never fails.
QCoro::Task<bool> tcpConnects(TcpEndpoint endpoint);
