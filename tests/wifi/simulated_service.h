#pragma once

#include "common/log_callback.h"
#include "simulated_wifi.h"
#include "wifi/wifi_windows_service.h"

#include <QDir>
#include <QStringList>

#include <chrono>
#include <memory>

// A Wi-Fi service whose netsh is the simulator of the given world, with
// scaled-down join checks and its temporary files in the world's directory.
inline WifiWindowsService::Options simulatedOptions(const SimulatedWifi &wifi) {
    using namespace std::chrono_literals;
    WifiWindowsService::Options options;
    options.netshProgram = SimulatedWifi::program();
    options.joinCheckInterval = 2ms;
    options.temporaryDirectory = wifi.directory();
    return options;
}

inline WifiWindowsService simulatedService(const SimulatedWifi &wifi) {
    return WifiWindowsService(simulatedOptions(wifi));
}

// Collects the lines a call writes to its log callback.
class LogRecorder {
public:
    LogCallback callback() {
        return [lines = m_lines](const QString &line) { lines->append(line); };
    }
    QStringList lines() const { return *m_lines; }

private:
    std::shared_ptr<QStringList> m_lines = std::make_shared<QStringList>();
};

// Profile files of the given kind ("ravlo_router_" or "ravlo_wifi_profile_") left in a directory.
inline QStringList profileFilesIn(const QString &directory, const QString &prefix) {
    return QDir(directory).entryList(QStringList{prefix + QStringLiteral("*.xml")}, QDir::Files);
}
