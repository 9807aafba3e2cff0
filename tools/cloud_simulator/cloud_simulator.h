#pragma once

#include "cloud_accounts.h"

#include <QHttpServer>
#include <QList>
#include <QObject>
#include <QTcpSocket>
#include <QUrl>

#include <chrono>

class QHttpServerRequest;
class QHttpServerResponder;

// A stand-in for the cloud account service on a loopback HTTP port: the three
// calls the app makes, accounts in memory, bearer tokens, and claims that
// answer 404 until the strip has reported itself online. Switches make it
// answer with a forced status or slowly.
class CloudSimulator : public QObject {
    Q_OBJECT
public:
    struct Claim {
        QString serial;
        QByteArray authorization; // the header as received
        int status = 0;
    };

    explicit CloudSimulator(QObject *parent = nullptr);

    // Listens on 127.0.0.1; 0 picks a free port.
    bool listen(quint16 port = 0);
    QUrl baseUrl() const;

    CloudAccounts &accounts() { return m_accounts; }
    QList<Claim> claims() const { return m_claims; }

    // Every call answers this status with an empty body (0: answer normally).
    void setForcedStatus(int status) { m_forcedStatus = status; }
    void setAnswerDelay(std::chrono::milliseconds delay) { m_delay = delay; }
    void setRegistrationEnabled(bool enabled) { m_registrationEnabled = enabled; }
    // While unreachable nothing listens on the port, so connections are
    // refused, as from a PC without Internet; the port keeps its number,
    // held by a bound socket so that no other program is given it meanwhile.
    bool setReachable(bool reachable);
    bool isReachable() const { return m_reachable; }

signals:
    void claimAnswered(const QString &serial, int status);

private:
    void answer(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    QPair<int, QByteArray> handle(const QHttpServerRequest &request);
    QPair<int, QByteArray> signIn(const QHttpServerRequest &request);
    QPair<int, QByteArray> registerAccount(const QHttpServerRequest &request);
    QPair<int, QByteArray> claimByMac(const QHttpServerRequest &request);

    QHttpServer m_server;
    QTcpSocket m_holder;
    quint16 m_port = 0;
    CloudAccounts m_accounts;
    QList<Claim> m_claims;
    int m_forcedStatus = 0;
    std::chrono::milliseconds m_delay{0};
    bool m_registrationEnabled = true;
    bool m_reachable = true;
};
