#pragma once

#include "world.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>

// A world for the Wi-Fi simulator (tools/wifi_simulator): writes its state
// file into a temporary directory, points RAVLO_WIFI_SIM_STATE at it for this
// process and the programs it starts, and reads back what the simulator
// recorded. Every setter changes the file at once, under the lock every netsh
// run takes, through the simulator's own state file code.
class SimulatedWifi {
public:
    SimulatedWifi();
    ~SimulatedWifi();

    SimulatedWifi(const SimulatedWifi &) = delete;
    SimulatedWifi &operator=(const SimulatedWifi &) = delete;

    // The simulator program, to be used as netsh.
    static QString program();

    // A directory of its own, e.g. for temporary profile files.
    QString directory() const;
    QString statePath() const;

    void setAdapter(bool present);
    // "granted", "refused" or "refusedExitZero".
    void setLocation(const QString &permission);
    void setRadio(bool on);
    void setReadingsUntilJoined(int readings);
    void setWrongKeyAccepted(bool accepted);
    // The display language netsh prints in: "en", "fr" or "ar".
    void setLanguage(const QString &language);
    void setJoined(const QString &ssid);

    // An empty passphrase makes an open network. One access point per channel.
    void addNetwork(const QString &ssid, const QString &passphrase, const QList<int> &channels,
                    bool internet = true);
    // A network of the given security ("open", "wpa2", "wpa3", "wpa2wpa3" or
    // "enterprise"); every access point has the given signal (the simulator's
    // default when none).
    void addNetwork(const QString &ssid, const QString &security, const QString &passphrase,
                    const QList<int> &channels, std::optional<int> signal, bool internet = true);
    // A stored profile as the user's own: "open" or "WPA2PSK" with a key;
    // for the SSID of its name unless another one is given.
    void storeProfile(const QString &name, const QString &authentication,
                      const QString &keyMaterial = QString(), const QString &ssid = QString());
    // Every access point of the network on this band ("2.4 GHz", "5 GHz", "6 GHz"), whatever its channel.
    void setBand(const QString &ssid, const QString &band);
    // The raw key (64 hexadecimal digits) that lets a profile into the network.
    void setRawKey(const QString &ssid, const QString &rawKey);
    // The command (e.g. "add profile") prints output and exits with exitCode, doing nothing.
    void failCommand(const QString &commandWords, const QString &output, int exitCode = 1);
    // The command (e.g. "show interfaces") does its work, then hangs that long before it prints.
    void hangCommand(const QString &commandWords, std::chrono::milliseconds duration);
    // Any other key of the state file.
    void set(const QString &key, const QJsonValue &value);

    // What the simulator holds now.
    World world() const;
    QJsonObject state() const;
    QList<QStringList> invocations() const;
    QStringList profileNames() const;
    QString joined() const;
    bool internetOf(const QString &ssid) const;
    // Every document given to "add profile": {file, document, filePermissions}.
    QJsonArray addedDocuments() const;

private:
    void change(const std::function<void(World &)> &changeWorld);

    QTemporaryDir m_directory;
};
