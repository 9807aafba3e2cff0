#pragma once

#include "provision/provision_timings.h"
#include "strip/provision_service.h"
#include "wifi/wifi_windows_service.h"

#include <QCoro/QCoroTask>

#include <memory>

class ApiClient;

// What a step of the provisioning works with: the Wi-Fi, the strip, the cloud
// and the waits. It is copied into the frame of every step, so a step can go
// on while the screen that started it is gone.
struct ProvisionContext {
    // Contexts alive anywhere in the program: a screen that is gone may still
    // have steps running until their waits end.
    static int running() { return Instances::alive; }

    // True when the PC is on a strip network: by its SSID, else by the strip's port.
    QCoro::Task<bool> onStripNetwork() const;

    std::shared_ptr<WifiWindowsService> wifi;
    std::shared_ptr<ProvisionKorinService> service;
    std::shared_ptr<ApiClient> api;
    TcpEndpoint stripProbe;
    ProvisionTimings timings;

private:
    // Counts every copy: a context lives in the frames of the steps.
    struct Instances {
        Instances() { ++alive; }
        Instances(const Instances &) { ++alive; }
        Instances &operator=(const Instances &) = default;
        ~Instances() { --alive; }
        static inline int alive = 0;
    };
    Instances m_instance;
};
