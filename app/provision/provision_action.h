#pragma once

#include "provision/provision_page_state.h"

#include <exception>

// What one running action of the provisioning screen needs, taken before its
// first wait. The services and the client are shared, so they outlive the
// screen while the action still runs; the screen itself is reached only
// through shown(), which is null once it is gone. An action that runs for a
// step card (1 to 4) shows its progress lines and join checks in that card.
struct ProvisionAction {
    explicit ProvisionAction(ProvisionPageState *state, int card = 0);

    // Actions whose frames are still alive anywhere in the program; a screen
    // that is gone may still have some until their waits end.
    static int running() { return Instances::alive; }

    ProvisionPageState *shown() const;
    LogCallback log() const;
    void logLine(const QString &text) const;
    // The card's activity: a new line, or which join check the PC is at.
    void showActivity(const QString &line) const;
    JoinProgress joinProgress() const;
    void snack(const QString &text, bool error = true) const;
    // True when the PC is on a strip network: by its SSID, else by the strip's port.
    QCoro::Task<bool> onStripNetwork() const;

    QPointer<ProvisionPageState> page;
    std::shared_ptr<WifiWindowsService> wifi;
    std::shared_ptr<ProvisionKorinService> service;
    std::shared_ptr<ApiClient> api;
    TcpEndpoint stripProbe;
    ProvisionTimings timings;
    int card = 0;

private:
    // Counts every copy: an action lives in the frames of its coroutines.
    struct Instances {
        Instances() { ++alive; }
        Instances(const Instances &) { ++alive; }
        Instances &operator=(const Instances &) = default;
        ~Instances() { --alive; }
        static inline int alive = 0;
    };
    Instances m_instance;
};

// An error no step expects ends the action quietly for the user; it is told on
// standard error so it is not lost.
void reportUnexpectedFailure(const char *action, const std::exception_ptr &failure);
