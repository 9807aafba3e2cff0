#pragma once

#include "provision/steps/step_reporter.h"
#include "wifi/visible_networks.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

// The router checks as the screen puts them to the user (see router_input_check.h).

// The router fields as typed, and the networks in range they are read against.
struct RouterFields {
    QString ssid;
    QString password;
    QList<VisibleNetwork> scanned;
};

// How the review reaches the screen's router fields: read afresh before each
// check and after each answer, written with the fix the technician chose.
// Called only while the reporter is shown.
struct RouterFieldAccess {
    std::function<RouterFields()> read;
    std::function<void(const QString &ssid, const QString &password)> write;
};

// Goes through the checks of the router fields before anything runs: shows a
// refusal and yields false, or asks each question in turn and applies the fix
// chosen to the fields. True when the pair, as it now stands, may be tried.
QCoro::Task<bool> reviewRouterInput(std::shared_ptr<StepReporter> reporter, RouterFieldAccess fields);

// Before the test join: refuses a network the strip cannot join and asks
// before an open one. True when the join may go ahead (also when the network
// was not in the scan).
QCoro::Task<bool> routerSecurityAllows(std::shared_ptr<StepReporter> reporter, QString ssid,
                                       QList<VisibleNetwork> scanned);
