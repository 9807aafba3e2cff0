#pragma once

#include <chrono>

// The waits of the provisioning screen. Tests scale them down; the defaults
// are the product's.
struct ProvisionTimings {
    std::chrono::milliseconds ssidRefresh{3000};   // reading the current SSID
    std::chrono::milliseconds countdownTick{1000}; // one second of the linking countdown
    int countdownSeconds = 60;
    std::chrono::milliseconds claimPause{3000}; // between two claims of the strip
    int claimAttempts = 20;
    // After the settings went to the strip: how long the PC may take to be
    // back on a network of its own with Internet before it joins the
    // customer's router for the claims, and the pause between two looks.
    // Windows rejoins a known network within a few seconds of leaving one
    // (a scan, the association, an address from DHCP).
    std::chrono::milliseconds ownNetworkWait{8000};
    std::chrono::milliseconds ownNetworkCheckPause{1000};
};
