#pragma once

#include <QDir>

class LoginPageState;
class QQuickWindow;

// The provisioning screen through one whole run in the simulated world: at
// the start, after the router is verified, while linking, once the countdown
// ran out, and done. Signs in with the sign-in screen's state first.
bool shootProvisioning(QQuickWindow &window, LoginPageState &login, const QDir &directory);
