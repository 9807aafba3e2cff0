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
};
