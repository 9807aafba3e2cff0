// The strip port probe and the Internet probe against loopback peers.
#include "closing_listener.h"
#include "coarse_timer_phase.h"
#include "task_result.h"
#include "wifi/wifi_windows_service.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#ifdef Q_OS_LINUX
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

using namespace std::chrono_literals;

namespace {

// Puts the strip probe and the Internet probe through the same three situations on loopback: a
// port that listens, one that is closed and one that gives no answer. The three tests share one
// data table with a flag, and probe turns the flag into the matching call, so both probes have to
// meet the same demands. A last test pins the default endpoints and limits, which the other tests
// replace with their own.
quint16 closedLoopbackPort() {
    QTcpServer server;
    // No port is given, so the system picks a free one. Once the server is closed nothing listens
    // there, and a connection attempt is refused.
    if (!server.listen(QHostAddress::LocalHost))
        qFatal("cannot listen on loopback");
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// The two seconds are the limit that closedPortIsFalseAtOnce has to stay clearly below.
TcpEndpoint loopback(quint16 port) {
    return TcpEndpoint{QStringLiteral("127.0.0.1"), port, 2s};
}

#ifdef Q_OS_LINUX
// A loopback port whose accept queue is full: further connection attempts get
// no answer at all, as on a network where the address is silent.
class SilentListener {
public:
    SilentListener() {
        m_descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The zeroed address asks for port 0, which lets the kernel choose; getsockname then
        // writes the real port into the same structure, so it has to follow bind. With a backlog
        // of 0 Linux still queues one finished connection, and the test fills that place itself.
        if (m_descriptor < 0 || ::bind(m_descriptor, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(m_descriptor, 0) != 0 ||
            ::getsockname(m_descriptor, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("cannot set up a silent loopback listener");
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(m_descriptor); }

    quint16 port() const { return m_port; }

private:
    int m_descriptor = -1;
    quint16 m_port = 0;
};
#endif

// Holds back every call posted to the application until the events waiting
// on the sockets have been handled.
class PostedCallsAfterSockets : public QObject {
public:
    PostedCallsAfterSockets() { QCoreApplication::instance()->installEventFilter(this); }
    ~PostedCallsAfterSockets() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != QCoreApplication::instance() || event->type() != QEvent::MetaCall || m_draining)
            return false;
        m_draining = true;
        const QDeadlineTimer deadline(50ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        m_draining = false;
        return false;
    }

private:
    bool m_draining = false;
};

// Runs the probe named by the row: the strip probe or the router check's Internet probe.
bool probe(bool internet, const TcpEndpoint &endpoint) {
    return runTask(internet ? tcpConnects(endpoint) : probeStripPort(endpoint));
}

} // namespace

class TcpProbeTest : public QObject {
    Q_OBJECT

private slots:
    void listeningPortConnectsAndSendsNothing_data();
    void listeningPortConnectsAndSendsNothing();
    void peerThatClosesAtOnceIsReachable_data();
    void peerThatClosesAtOnceIsReachable();
    void closedPortIsFalseAtOnce_data();
    void closedPortIsFalseAtOnce();
    void silentPortTimesOut_data();
    void silentPortTimesOut();
    void productEndpoints();
};

void TcpProbeTest::listeningPortConnectsAndSendsNothing_data() {
    QTest::addColumn<bool>("internet");
    QTest::newRow("strip port") << false;
    QTest::newRow("internet") << true;
}

void TcpProbeTest::listeningPortConnectsAndSendsNothing() {
    QFETCH(bool, internet);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));

    QVERIFY(probe(internet, loopback(server.serverPort())));

    QTRY_VERIFY(server.hasPendingConnections());
    // The socket is a child of the server. Declared after it, the pointer deletes the socket
    // first, and the server has no child left to delete a second time.
    std::unique_ptr<QTcpSocket> accepted(server.nextPendingConnection());
    // The probe closes its side at once without sending anything.
    QTRY_COMPARE(accepted->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(accepted->readAll(), QByteArray());
}

void TcpProbeTest::peerThatClosesAtOnceIsReachable_data() {
    listeningPortConnectsAndSendsNothing_data();
}

// The connection opened, so the address answers, however soon the peer ends
// it again. The peer's end is handled before the probe's coroutine resumes,
// as on Windows, where posted events come after the sockets' messages: here
// every call posted to the application waits until the sockets' events of the
// moment have been handled.
void TcpProbeTest::peerThatClosesAtOnceIsReachable() {
    QFETCH(bool, internet);
    const ClosingListener listener;
    QVERIFY(listener.port() != 0);

    const PostedCallsAfterSockets order;
    QVERIFY(probe(internet, loopback(listener.port())));
    QVERIFY(listener.accepted() > 0);
}

void TcpProbeTest::closedPortIsFalseAtOnce_data() {
    listeningPortConnectsAndSendsNothing_data();
}

void TcpProbeTest::closedPortIsFalseAtOnce() {
    QFETCH(bool, internet);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!probe(internet, loopback(closedLoopbackPort())));
    // A refusal ends the probe; it does not sit out the time limit.
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
}

void TcpProbeTest::silentPortTimesOut_data() {
    listeningPortConnectsAndSendsNothing_data();
}

void TcpProbeTest::silentPortTimesOut() {
#ifdef Q_OS_LINUX
    QFETCH(bool, internet);
    SilentListener listener;
    QTcpSocket filler;
    // This connection takes the one place in the queue. It must stay open during the probe, or the
    // probe's own attempt could be answered.
    filler.connectToHost(QHostAddress::LocalHost, listener.port());
    QTRY_COMPARE(filler.state(), QAbstractSocket::ConnectedState);

    // The limit is whole seconds, started where a coarse timer would end early.
    constexpr auto limit = 2000ms;
    waitForEarlyRoundingPhase(limit);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!probe(internet, TcpEndpoint{QStringLiteral("127.0.0.1"), listener.port(), limit}));
    // A timer that is 5% early would end the probe at 1900 ms, which the lower bound rejects; the
    // upper bound leaves room for a slow machine.
    QVERIFY2(clock.elapsed() >= 1995 && clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
#else
    QSKIP("needs a Linux listen queue");
#endif
}

void TcpProbeTest::productEndpoints() {
    const TcpEndpoint strip = stripSetupEndpoint();
    QCOMPARE(strip.host, QStringLiteral("192.168.1.1"));
    QCOMPARE(strip.port, quint16(30300));
    QCOMPARE(strip.timeLimit, 2000ms);

    // These are the values a service gets when nothing is set. The object is compared and not run,
    // so no outside host is contacted.
    const WifiWindowsService::Options defaults;
    QCOMPARE(defaults.internetProbe.host, QStringLiteral("8.8.8.8"));
    QCOMPARE(defaults.internetProbe.port, quint16(53));
    QCOMPARE(defaults.internetProbe.timeLimit, 3000ms);
    QCOMPARE(defaults.stripProbe.host, strip.host);
    QCOMPARE(defaults.netshProgram, QStringLiteral("netsh"));
    QCOMPARE(defaults.commandProgram, QStringLiteral("cmd"));
    QCOMPARE(defaults.joinCheckInterval, 1000ms);
    QCOMPARE(defaults.netshTimeLimit, 30000ms);
}

QTEST_GUILESS_MAIN(TcpProbeTest)
#include "tst_tcp_probe.moc"
