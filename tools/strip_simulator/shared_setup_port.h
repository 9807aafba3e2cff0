#pragma once

#include "loopback_port.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpSocket;
class StripSimulator;

// The strips' setup service as the PC sees it. Every strip answers at the same
// address on its own access point, so in a world of several strips one
// loopback port stands for all of them: it is open while one of them is ready
// for setup (the PC on its access point, the strip in pairing mode) and hands
// each connection to that strip.
class SharedSetupPort : public QObject {
    Q_OBJECT
public:
    explicit SharedSetupPort(QObject *parent = nullptr);

    // Fixes the port number (0: a free one); false when it cannot be had.
    bool reserve(quint16 port = 0);
    // The strip is not started: its connections come from here.
    void addStrip(StripSimulator *strip);

    QString host() const { return m_port.host(); }
    quint16 port() const { return m_port.port(); }
    bool isOpen() const { return m_port.isOpen(); }
    QString errorString() const { return m_port.errorString(); }

signals:
    // What the port did, in words for the world's console.
    void activity(const QString &line);

private:
    StripSimulator *readyStrip() const;
    void update();
    void hand(QTcpSocket *socket);

    LoopbackPort m_port;
    QList<QPointer<StripSimulator>> m_strips;
};
