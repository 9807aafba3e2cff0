#pragma once

#include "provision/provision_page_state.h"
#include "provision/steps/step_reporter.h"
#include "wifi/visible_networks.h"

#include <QCoro/QCoroTask>

// The router checks as the screen puts them to the user (see router_input_check.h).

// Goes through the checks of the router fields before anything runs: shows a
// refusal and yields false, or asks each question in turn and applies the fix
// chosen to the fields. True when the pair, as it now stands, may be tried.
QCoro::Task<bool> reviewRouterInput(QPointer<ProvisionPageState> screen);

// Before the test join: refuses a network the strip cannot join and asks
// before an open one. True when the join may go ahead (also when the network
// was not in the scan).
QCoro::Task<bool> routerSecurityAllows(std::shared_ptr<StepReporter> reporter, QString ssid,
                                       QList<VisibleNetwork> scanned);
