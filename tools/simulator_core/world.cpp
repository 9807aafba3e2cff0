/*
 * Turns a world into the JSON of its state file and back, and looks up networks and profiles in
 * it. World::fromJson and World::toJson handle the top-level keys and leave nested items to paired
 * helpers, one reading and one writing. The two halves share key names only by spelling them
 * alike, so a renamed or added key has to change in both. Reading reports no errors: a missing key
 * or one of the wrong JSON type gives a fallback value, and a key unknown here is gone after the
 * next write.
 */
#include "world.h"

#include <QJsonArray>

namespace {

// Serves both directions, securityText by value and securityNamed by name. The first matching row
// wins, so a value or name listed twice would not survive a write and a read unchanged.
const std::pair<Security, QString> securityNames[] = {
    {Security::open, QStringLiteral("open")},
    {Security::wpa2Personal, QStringLiteral("wpa2")},
    {Security::wpa3Personal, QStringLiteral("wpa3")},
    {Security::wpa2wpa3Personal, QStringLiteral("wpa2wpa3")},
    {Security::wpa2Enterprise, QStringLiteral("enterprise")},
};

// An enumerator without a row in the table is written as "open", so a new kind of security needs
// its row there or its networks come back as open ones after a save.
QString securityText(Security security) {
    for (const auto &[candidate, name] : securityNames) {
        if (candidate == security)
            return name;
    }
    return QStringLiteral("open");
}

// The words must match those locationNamed compares with. There is no default case, which lets
// compilers warn when an enumerator is added; granted leaves the switch for the shared return at
// the end.
QString locationText(LocationPermission location) {
    switch (location) {
    case LocationPermission::refused:
        return QStringLiteral("refused");
    case LocationPermission::refusedExitZero:
        return QStringLiteral("refusedExitZero");
    case LocationPermission::granted:
        break;
    }
    return QStringLiteral("granted");
}

// The struct's own initial values act as fallbacks, so an empty object gives channel 1 and signal
// 80. Access points written without a bssid all get the same address; a file that has to tell them
// apart must name them.
AccessPoint accessPointFrom(const QJsonObject &object) {
    AccessPoint point;
    point.bssid = object.value(QLatin1String("bssid")).toString(QStringLiteral("02:00:00:00:00:01"));
    point.channel = object.value(QLatin1String("channel")).toInt(point.channel);
    point.band = object.value(QLatin1String("band")).toString();
    point.signal = object.value(QLatin1String("signal")).toInt(point.signal);
    return point;
}

QJsonObject accessPointJson(const AccessPoint &point) {
    QJsonObject object;
    object.insert(QLatin1String("bssid"), point.bssid);
    object.insert(QLatin1String("channel"), point.channel);
    // An empty band means it follows from the channel, so the key is left out; reading a missing
    // key gives the empty string again.
    if (!point.band.isEmpty())
        object.insert(QLatin1String("band"), point.band);
    object.insert(QLatin1String("signal"), point.signal);
    return object;
}

Network networkFrom(const QJsonObject &object) {
    Network network;
    network.ssid = object.value(QLatin1String("ssid")).toString();
    // A missing key arrives here as an empty string, which matches no name and so gives an open
    // network.
    network.security = securityNamed(object.value(QLatin1String("security")).toString());
    network.passphrase = object.value(QLatin1String("passphrase")).toString();
    network.rawKey = object.value(QLatin1String("rawKey")).toString();
    network.internet = object.value(QLatin1String("internet")).toBool(true);
    // An entry that is not an object is not skipped: it turns into an empty object and adds an
    // access point made of defaults.
    for (const QJsonValue &point : object.value(QLatin1String("accessPoints")).toArray())
        network.accessPoints.append(accessPointFrom(point.toObject()));
    return network;
}

QJsonObject networkJson(const Network &network) {
    QJsonObject object;
    object.insert(QLatin1String("ssid"), network.ssid);
    object.insert(QLatin1String("security"), securityText(network.security));
    object.insert(QLatin1String("passphrase"), network.passphrase);
    if (!network.rawKey.isEmpty())
        object.insert(QLatin1String("rawKey"), network.rawKey);
    object.insert(QLatin1String("internet"), network.internet);
    QJsonArray points;
    for (const AccessPoint &point : network.accessPoints)
        points.append(accessPointJson(point));
    object.insert(QLatin1String("accessPoints"), points);
    return object;
}

Profile profileFrom(const QJsonObject &object) {
    Profile profile;
    profile.name = object.value(QLatin1String("name")).toString();
    // Needs the name read first: {"name": "Home"} alone gives the SSID "Home". The fallback is for
    // a missing or non-string value; an SSID given as "" stays empty.
    profile.ssid = object.value(QLatin1String("ssid")).toString(profile.name);
    profile.authentication = object.value(QLatin1String("authentication")).toString(QStringLiteral("open"));
    profile.encryption = object.value(QLatin1String("encryption")).toString(QStringLiteral("none"));
    profile.keyType = object.value(QLatin1String("keyType")).toString(profile.keyType);
    profile.keyMaterial = object.value(QLatin1String("keyMaterial")).toString();
    return profile;
}

QJsonObject profileJson(const Profile &profile) {
    QJsonObject object;
    object.insert(QLatin1String("name"), profile.name);
    object.insert(QLatin1String("ssid"), profile.ssid);
    object.insert(QLatin1String("authentication"), profile.authentication);
    object.insert(QLatin1String("encryption"), profile.encryption);
    object.insert(QLatin1String("keyType"), profile.keyType);
    object.insert(QLatin1String("keyMaterial"), profile.keyMaterial);
    return object;
}

AddedDocument addedDocumentFrom(const QJsonObject &object) {
    // The values are matched to the struct's fields by position. All three are strings, so
    // reordering the fields would still compile and silently mix them up.
    return AddedDocument{object.value(QLatin1String("file")).toString(),
                         object.value(QLatin1String("document")).toString(),
                         object.value(QLatin1String("filePermissions")).toString()};
}

QJsonObject addedDocumentJson(const AddedDocument &added) {
    QJsonObject object;
    object.insert(QLatin1String("file"), added.file);
    object.insert(QLatin1String("document"), added.document);
    object.insert(QLatin1String("filePermissions"), added.filePermissions);
    return object;
}

// Being an object is what makes a join pending: a missing key or null gives none, while {} gives
// one with an empty SSID and no readings left.
std::optional<PendingJoin> pendingJoinFrom(const QJsonValue &value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    PendingJoin pending;
    pending.ssid = object.value(QLatin1String("ssid")).toString();
    // Falls back to the SSID just read, so these two lines must keep their order.
    pending.profile = object.value(QLatin1String("profile")).toString(pending.ssid);
    pending.readingsLeft = object.value(QLatin1String("readingsLeft")).toInt();
    return pending;
}

QJsonObject pendingJoinJson(const PendingJoin &pending) {
    QJsonObject object;
    object.insert(QLatin1String("ssid"), pending.ssid);
    object.insert(QLatin1String("profile"), pending.profile);
    object.insert(QLatin1String("readingsLeft"), pending.readingsLeft);
    return object;
}

} // namespace

QStringList netshLanguages() {
    return {QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("ar")};
}

// The comparison is exact and case-sensitive: "WPA2" is not "wpa2" and gives open, which the next
// save then writes in place of the original word.
Security securityNamed(const QString &text) {
    for (const auto &[security, name] : securityNames) {
        if (name == text)
            return security;
    }
    return Security::open;
}

LocationPermission locationNamed(const QString &text) {
    if (text == QLatin1String("refused"))
        return LocationPermission::refused;
    if (text == QLatin1String("refusedExitZero"))
        return LocationPermission::refusedExitZero;
    return LocationPermission::granted;
}

// Starts from a default world and passes each member's present value as the fallback, so the
// defaults live only in the struct. {"radio": false} changes the radio and nothing else; "radio":
// 0 is not a boolean and leaves it on.
World World::fromJson(const QJsonObject &object) {
    World world;
    world.adapter = object.value(QLatin1String("adapter")).toBool(world.adapter);
    world.interfaceName = object.value(QLatin1String("interfaceName")).toString(world.interfaceName);
    world.location = locationNamed(object.value(QLatin1String("location")).toString());
    world.radio = object.value(QLatin1String("radio")).toBool(world.radio);
    world.readingsUntilJoined =
        object.value(QLatin1String("readingsUntilJoined")).toInt(world.readingsUntilJoined);
    world.wrongKeyAccepted = object.value(QLatin1String("wrongKeyAccepted")).toBool(world.wrongKeyAccepted);
    // Taken as it stands, without a check against netshLanguages().
    world.language = object.value(QLatin1String("language")).toString(world.language);
    for (const QJsonValue &network : object.value(QLatin1String("networks")).toArray())
        world.networks.append(networkFrom(network.toObject()));
    for (const QJsonValue &profile : object.value(QLatin1String("profiles")).toArray())
        world.profiles.append(profileFrom(profile.toObject()));
    world.joined = object.value(QLatin1String("joined")).toString();
    world.joinedProfile = object.value(QLatin1String("joinedProfile")).toString();
    world.pendingJoin = pendingJoinFrom(object.value(QLatin1String("pendingJoin")));
    const QJsonObject failures = object.value(QLatin1String("failures")).toObject();
    // The presence of a key is what injects a failure: {"connect": {}} makes connect fail with no
    // output and exit code 1. An exit code of 0 given in the file is kept.
    for (auto it = failures.begin(); it != failures.end(); ++it) {
        const QJsonObject failure = it.value().toObject();
        world.failures.insert(it.key(), InjectedFailure{failure.value(QLatin1String("output")).toString(),
                                                        failure.value(QLatin1String("exitCode")).toInt(1)});
    }
    const QJsonObject hangs = object.value(QLatin1String("hangs")).toObject();
    // A value that is not a whole number becomes a wait of 0 milliseconds.
    for (auto it = hangs.begin(); it != hangs.end(); ++it)
        world.hangs.insert(it.key(), it.value().toInt());
    // Each invocation is an array of its own, so arguments containing spaces stay whole. An
    // argument that is not a string becomes an empty one instead of being dropped, which keeps the
    // positions of those after it.
    for (const QJsonValue &invocation : object.value(QLatin1String("invocations")).toArray()) {
        QStringList arguments;
        for (const QJsonValue &argument : invocation.toArray())
            arguments.append(argument.toString());
        world.invocations.append(arguments);
    }
    for (const QJsonValue &added : object.value(QLatin1String("addedDocuments")).toArray())
        world.addedDocuments.append(addedDocumentFrom(added.toObject()));
    return world;
}

// Writes values even when they equal the defaults, so a saved file does not depend on later
// changes to them. The exceptions are pendingJoin, band and rawKey, left out when unset.
QJsonObject World::toJson() const {
    QJsonObject object;
    object.insert(QLatin1String("adapter"), adapter);
    object.insert(QLatin1String("interfaceName"), interfaceName);
    object.insert(QLatin1String("location"), locationText(location));
    object.insert(QLatin1String("radio"), radio);
    object.insert(QLatin1String("readingsUntilJoined"), readingsUntilJoined);
    object.insert(QLatin1String("wrongKeyAccepted"), wrongKeyAccepted);
    object.insert(QLatin1String("language"), language);
    QJsonArray networkList;
    for (const Network &network : networks)
        networkList.append(networkJson(network));
    object.insert(QLatin1String("networks"), networkList);
    QJsonArray profileList;
    for (const Profile &profile : profiles)
        profileList.append(profileJson(profile));
    object.insert(QLatin1String("profiles"), profileList);
    object.insert(QLatin1String("joined"), joined);
    object.insert(QLatin1String("joinedProfile"), joinedProfile);
    // Leaving the key out is how no pending join is stored; an empty object would be read back as
    // a pending one.
    if (pendingJoin)
        object.insert(QLatin1String("pendingJoin"), pendingJoinJson(*pendingJoin));
    QJsonObject failureMap;
    for (auto it = failures.begin(); it != failures.end(); ++it) {
        QJsonObject failure;
        failure.insert(QLatin1String("output"), it.value().output);
        failure.insert(QLatin1String("exitCode"), it.value().exitCode);
        failureMap.insert(it.key(), failure);
    }
    object.insert(QLatin1String("failures"), failureMap);
    QJsonObject hangMap;
    for (auto it = hangs.begin(); it != hangs.end(); ++it)
        hangMap.insert(it.key(), it.value());
    object.insert(QLatin1String("hangs"), hangMap);
    QJsonArray invocationList;
    for (const QStringList &arguments : invocations)
        invocationList.append(QJsonArray::fromStringList(arguments));
    object.insert(QLatin1String("invocations"), invocationList);
    QJsonArray addedList;
    for (const AddedDocument &added : addedDocuments)
        addedList.append(addedDocumentJson(added));
    object.insert(QLatin1String("addedDocuments"), addedList);
    return object;
}

// The pointer leads into the networks list: it is good only while this world exists and the list
// is not changed. Among networks of the same SSID the first is returned, and an empty SSID finds
// the first hidden network. Callers must expect nullptr.
const Network *World::network(const QString &ssid) const {
    for (const Network &candidate : networks) {
        if (candidate.ssid == ssid)
            return &candidate;
    }
    return nullptr;
}

// Gives the position of the first profile with exactly this name, or -1, which must be checked
// before it is used on the list. Removing an earlier profile shifts it: after index 0 is removed,
// the profile found at 2 is at 1.
qsizetype World::profileIndex(const QString &name) const {
    for (qsizetype index = 0; index < profiles.size(); ++index) {
        if (profiles.at(index).name == name)
            return index;
    }
    return -1;
}
