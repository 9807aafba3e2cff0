#pragma once

#include "join_cleanups.h"
#include "wifi_windows_service.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

// The PC kept on the customer's router for as long as its holder needs it,
// for the cloud claims of a PC that has no network of its own. It is joined
// as the router verification joins (the same temporary profile, the same
// clean-ups, the same entry in the record of what joins leave behind) and
// stays registered with the join clean-ups until leave() has left the router
// and removed the profile, which holds the pass phrase; a screen or a program
// that ends first has the clean-ups do it, a program killed meanwhile the
// next start.
class RouterStay {
public:
    RouterStay(WifiWindowsService::Options options, QString ssid,
               std::shared_ptr<JoinCleanups::Pending> join);

    const QString &ssid() const { return m_ssid; }
    // The PC reported the router as its network; and the Internet answered there.
    bool joined() const { return m_result.connected; }
    bool internet() const { return m_result.internet; }
    void setResult(RouterVerifyResult result) { m_result = result; }

    // Leaves the router and removes its profile, once; nothing when the
    // clean-ups have done it already or are doing it. False when netsh could
    // not be run and no clean-up has taken over: the join stays with them.
    QCoro::Task<bool> leave();

private:
    WifiWindowsService::Options m_options;
    QString m_ssid;
    std::shared_ptr<JoinCleanups::Pending> m_join;
    RouterVerifyResult m_result;
};
