/*
 * Tells whether the PC is on a strip network, by Wi-Fi, then port.
 */
#include "provision_context.h"

QCoro::Task<bool> ProvisionContext::onStripNetwork() const {
    // Copied before the first suspension, because the coroutine frame holds only `this`, not the
    // context.
    const auto wifiService = wifi;
    const TcpEndpoint probe = stripProbe;
    if (co_await wifiService->isConnectedToStrip())
        co_return true;
    co_return co_await probeStripPort(probe);
}
