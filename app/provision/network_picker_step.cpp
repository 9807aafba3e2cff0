// The router picker of step 2: the networks the PC sees, read on demand.
#include "provision/provision_page_state.h"

QCoro::Task<> ProvisionPageState::_refreshNetworks() {
    if (m_networks->loading())
        co_return;
    const QPointer<ProvisionPageState> self(this);
    const ProvisionContext context = this->context();
    m_networks->setLoading(true);
    const NetworkScan scan = co_await context.wifi->visibleNetworks();
    if (!self || !self->isShown())
        co_return;
    self->setVisibleNetworks(scan);
    self->m_networks->setLoading(false);
    // The list says why it is empty; the location message promises the page.
    if (scan.check == WifiCheck::needsLocationPermission)
        co_await context.wifi->openLocationSettings();
}

void ProvisionPageState::chooseNetwork(int row) {
    const QString ssid = m_networks->ssidAt(row);
    if (!ssid.isEmpty())
        setRouterSsid(ssid);
}

void ProvisionPageState::setVisibleNetworks(NetworkScan scan) {
    // Whether the fields hold the verified pair can depend on the names in range.
    const bool wasOk = routerOk();
    m_networks->setScan(std::move(scan));
    if (routerOk() != wasOk)
        emit routerOkChanged();
}
