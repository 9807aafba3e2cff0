#pragma once

#include "provision/steps/provision_context.h"
#include "provision/steps/step_reporter.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class RouterStay;

// Which network the cloud claims of the linking phase go through. Once the
// settings are sent the PC has left the strip's network and Windows usually
// takes it back to one of its own within seconds. When that has not happened
// within the wait and the strip was given a router that was proved to reach
// the Internet, the PC joins that router again (as the verification did) and
// stays there until the linking ends, when it leaves and the router profile
// goes. The router's pass phrase is kept only in the frame of the search for
// a way, until the join is made.
class ClaimRoute : public QObject {
    Q_OBJECT
public:
    enum class Way { unknown, ownNetwork, joiningRouter, router, none };

    // The router the PC may join, exactly as the strip was given it.
    struct Router {
        QString ssid;
        QString password;
    };

    explicit ClaimRoute(QObject *parent = nullptr);

    Way way() const { return m_way; }
    // The network the claims go through (own or router); empty otherwise.
    QString ssid() const { return m_ssid; }
    // What the linking view says about it; empty while nothing is known yet.
    QString text() const;

    // A linking run started: finds a way for its claims while `linking` holds.
    // Without a router none is joined. Ends an earlier run first.
    void begin(ProvisionContext context, std::shared_ptr<StepReporter> reporter, std::optional<Router> router,
               std::function<bool()> linking);
    // The linking ended: a stay on the router is left and its profile removed.
    void end();

signals:
    void changed();

private:
    QCoro::Task<> findWay(int run, ProvisionContext context, std::shared_ptr<StepReporter> reporter,
                          std::optional<Router> router, std::function<bool()> linking);
    void setWay(Way way, const QString &ssid);

    int m_run = 0;
    Way m_way = Way::unknown;
    QString m_ssid;
    std::shared_ptr<StepReporter> m_reporter;
    std::shared_ptr<RouterStay> m_stay;
};
