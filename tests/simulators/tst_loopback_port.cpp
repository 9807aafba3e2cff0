// The loopback port that stands for a host on some network: refused while
// closed, answering while open, and its number never given to anybody else
// in between.
#include "loopback_port.h"

#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

class LoopbackPortTest : public QObject {
    Q_OBJECT

private slots:
    void closedPortRefusesAndKeepsItsNumber();
    void portReopensOnItsNumber();
};

namespace {

// True when a connection to the port is taken; false when it is refused.
bool connects(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(2'000);
}

// Whether nothing holds the number: a socket that shares no address binds it
// only then. While it is held, the system never gives the number to a server
// that asks for a free port.
bool numberIsFree(quint16 port) {
    QTcpSocket other;
    return other.bind(QHostAddress::LocalHost, port, QAbstractSocket::DontShareAddress);
}

} // namespace

void LoopbackPortTest::closedPortRefusesAndKeepsItsNumber() {
    LoopbackPort port;
    QVERIFY(port.reserve());
    QVERIFY(port.port() != 0);
    QVERIFY(!port.isOpen());
    QVERIFY(!connects(port.port()));
    QVERIFY(!numberIsFree(port.port()));

    QVERIFY(port.setOpen(true));
    QVERIFY(port.setOpen(false));
    QVERIFY(!connects(port.port()));
    QVERIFY(!numberIsFree(port.port()));
}

void LoopbackPortTest::portReopensOnItsNumber() {
    LoopbackPort port;
    QVERIFY(port.reserve());
    const quint16 number = port.port();
    QSignalSpy arrived(&port, &LoopbackPort::connectionArrived);
    for (int round = 0; round < 3; ++round) {
        QVERIFY(port.setOpen(true));
        QVERIFY(port.isOpen());
        QCOMPARE(port.port(), number);
        QVERIFY(connects(number));
        QTRY_COMPARE(arrived.size(), round + 1);
        QVERIFY(port.setOpen(false));
        QVERIFY(!connects(number));
    }
}

QTEST_GUILESS_MAIN(LoopbackPortTest)
#include "tst_loopback_port.moc"
