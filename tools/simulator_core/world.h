#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// The simulated Wi-Fi world, kept between invocations in a JSON state file.
// Every key is optional in the file; the defaults describe a PC with a working
// adapter, location permission granted, the radio on and nothing in range.

struct AccessPoint {
    QString bssid;
    int channel = 1;
    QString band; // empty: derived from the channel
    int signal = 80;
};

// How a network lets clients in; the state file's "security" values are in brackets.
enum class Security {
    open,             // "open"
    wpa2Personal,     // "wpa2"
    wpa3Personal,     // "wpa3": SAE only, no WPA2 client gets in
    wpa2wpa3Personal, // "wpa2wpa3": transition mode, listed once per authentication
    wpa2Enterprise,   // "enterprise": 802.1X, no pass phrase
};

struct Network {
    QString ssid; // empty: a hidden network
    Security security = Security::open;
    QString passphrase;
    // The raw key of 64 hexadecimal digits a "networkKey" profile must give; empty: none fits.
    QString rawKey;
    bool internet = true; // for the test harness: whether joining it reaches the Internet
    QList<AccessPoint> accessPoints;

    bool secured() const { return security != Security::open; }
};

struct Profile {
    QString name;
    QString ssid;
    QString authentication; // as written in the document: "open", "WPA2PSK", ...
    QString encryption;
    QString keyType = QStringLiteral("passPhrase"); // or "networkKey"
    QString keyMaterial;
};

// One document given to "add profile", kept so tests can see what was written.
struct AddedDocument {
    QString file;
    QString document;
    QString filePermissions; // octal mode of the file when it was read
};

// A connect request accepted but not yet visible in "show interfaces".
struct PendingJoin {
    QString ssid;
    QString profile;
    int readingsLeft = 0;
};

// Output and exit code a command gives instead of doing anything.
struct InjectedFailure {
    QString output;
    int exitCode = 1;
};

enum class LocationPermission {
    granted,
    refused,         // the refusal with exit code 1
    refusedExitZero, // the same text with exit code 0, as some builds print it
};

// The display languages the netsh simulator prints in ("en", "fr", "ar").
QStringList netshLanguages();

// The state file's names for a network's security and the location permission;
// an unknown name is the default (open, granted).
Security securityNamed(const QString &name);
LocationPermission locationNamed(const QString &name);

struct World {
    bool adapter = true;
    QString interfaceName = QStringLiteral("Wi-Fi");
    LocationPermission location = LocationPermission::granted;
    bool radio = true;
    // "show interfaces" readings after an accepted connect until the network
    // shows as joined: 0 at once, 3 on the third reading, negative never.
    int readingsUntilJoined = 1;
    // When true a connect whose profile does not match the network's security
    // is accepted and simply never joins (as Windows does with a wrong pass
    // phrase); when false it is refused.
    bool wrongKeyAccepted = false;
    // The display language netsh prints in: "en", "fr" or "ar".
    QString language = QStringLiteral("en");
    QList<Network> networks;
    QList<Profile> profiles;
    QString joined; // SSID the PC is on, empty for none
    // The profile Windows joined it through; empty: the one named as the SSID.
    QString joinedProfile;
    std::optional<PendingJoin> pendingJoin;
    // Keyed by the command words: "show interfaces", "show networks",
    // "add profile", "delete profile", "connect", "disconnect".
    QMap<QString, InjectedFailure> failures;
    // Keyed by the same command words: milliseconds the invocation waits,
    // once its work is done and before it prints, as a netsh that hangs.
    QMap<QString, int> hangs;
    QList<QStringList> invocations;
    QList<AddedDocument> addedDocuments;

    static World fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    const Network *network(const QString &ssid) const;
    qsizetype profileIndex(const QString &name) const;
};
