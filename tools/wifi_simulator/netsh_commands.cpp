/*
 * Reduces an argument list to a command name, applies that command to the world and returns the
 * text and exit code to print. The entry point records the arguments, then either an injected
 * failure or the command's handler produces the reply. Handlers check the adapter first, then
 * whatever else they need, and change the joined network or the stored profiles only after those
 * checks pass. A connect request may leave a pending join that later interface queries count down,
 * so the World carries progress from one command to the next.
 */
#include "netsh_commands.h"

#include "netsh_texts.h"
#include "profile_document.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The value of a "key=value" item; surrounding double quotes are dropped, as
// the Windows command-line rules would have done before netsh saw it.
std::optional<QString> setting(const QStringList &arguments, const QString &key) {
    // The first item with a matching key wins: "name=a name=b" gives a.
    for (const QString &argument : arguments) {
        // Splitting at the first equals sign lets a value contain more of them: "name=a=b" gives
        // a=b.
        const qsizetype equals = argument.indexOf(u'=');
        if (equals < 0 || argument.left(equals).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = argument.mid(equals + 1);
        // The length test keeps a value that is a lone quote from counting as both the opening and
        // the closing one.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    // An absent key gives nullopt, while "key=" gives an empty string; callers choose their own
    // default for the first case.
    return std::nullopt;
}

QString octalPermissions(const QString &path) {
    const QFileDevice::Permissions permissions = QFileInfo(path).permissions();
    int mode = 0;
    // Qt's permission flags are not the Unix mode bits, so each one is translated. Owner read and
    // write give 0400 + 0200 = 0600.
    const std::pair<QFileDevice::Permission, int> bits[] = {
        {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100},
        {QFileDevice::ReadGroup, 040},  {QFileDevice::WriteGroup, 020},  {QFileDevice::ExeGroup, 010},
        {QFileDevice::ReadOther, 04},   {QFileDevice::WriteOther, 02},   {QFileDevice::ExeOther, 01},
    };
    for (const auto &[permission, bit] : bits) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    // Four octal digits with leading zeros, so 0600 is written "0600" and no permissions at all
    // "0000".
    return QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0'));
}

// "show interfaces" reports a missing adapter with exit code 0, "show networks" with 1.
std::optional<Reply> refusedQuery(const World &world, int noAdapterExitCode) {
    if (!world.adapter)
        return Reply{NetshTexts::noWirelessInterface(world), noAdapterExitCode};
    // Only an outright refusal exits with 1; a location permission that is neither granted nor
    // refused prints its text with exit code 0.
    if (world.location != LocationPermission::granted)
        return Reply{NetshTexts::locationRefusal(world),
                     world.location == LocationPermission::refused ? 1 : 0};
    return std::nullopt;
}

// Network and profile change together, so the world never names a profile for a network it has
// left. A pending join is not touched here; callers cancel it themselves.
void join(World &world, const QString &ssid, const QString &profile) {
    world.joined = ssid;
    world.joinedProfile = profile;
}

void leave(World &world) {
    join(world, QString(), QString());
}

Reply showInterfaces(World &world) {
    if (const std::optional<Reply> refusal = refusedQuery(world, 0))
        return *refusal;
    // Only a query that is not refused counts as a reading. With two readings left, the first
    // query still reports the old state; the second reaches zero, joins and already shows the new
    // network.
    if (world.pendingJoin && --world.pendingJoin->readingsLeft <= 0) {
        join(world, world.pendingJoin->ssid, world.pendingJoin->profile);
        // Cleared after the join, which reads its SSID and profile from the pending entry.
        world.pendingJoin.reset();
    }
    return Reply{NetshTexts::interfaces(world), 0};
}

Reply showNetworks(const World &world, const QStringList &arguments) {
    if (const std::optional<Reply> refusal = refusedQuery(world, 1))
        return *refusal;
    if (!world.radio)
        return Reply{NetshTexts::radioPoweredDown(world), 1};
    // The key is matched in any case but the value only as lower-case "bssid"; a missing or
    // different mode lists networks without their access points.
    const bool withAccessPoints = setting(arguments, QStringLiteral("mode")) == QLatin1String("bssid");
    return Reply{NetshTexts::networks(world, withAccessPoints), 0};
}

Reply addProfile(World &world, const QStringList &arguments) {
    if (!world.adapter)
        return Reply{NetshTexts::noWirelessInterface(world), 1};
    const QString path = setting(arguments, QStringLiteral("filename")).value_or(QString());
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return Reply{NetshTexts::fileNotFound(world), 1};
    const QByteArray document = file.readAll();
    // Recorded before parsing, so a document that is then rejected can still be inspected in the
    // world, with the permissions its file had.
    world.addedDocuments.append(AddedDocument{path, QString::fromUtf8(document), octalPermissions(path)});
    Profile profile;
    try {
        profile = parseProfileDocument(document);
    } catch (const ProfileFormatError &error) {
        return Reply{QString::fromUtf8(error.what()) + QStringLiteral("\r\n"), 1};
    }
    // A profile with a known name is replaced in place and keeps its position, which matters
    // because rememberedProfile takes the first that fits.
    const qsizetype existing = world.profileIndex(profile.name);
    if (existing >= 0)
        world.profiles[existing] = profile;
    else
        world.profiles.append(profile);
    return Reply{NetshTexts::profileAdded(world, profile.name, existing >= 0), 0};
}

Reply deleteProfile(World &world, const QStringList &arguments) {
    if (!world.adapter)
        return Reply{NetshTexts::noWirelessInterface(world), 1};
    const QString name = setting(arguments, QStringLiteral("name")).value_or(QString());
    const qsizetype index = world.profileIndex(name);
    if (index < 0)
        return Reply{NetshTexts::profileNotFound(world, name), 1};
    // Windows leaves a network whose profile goes away.
    const QString ssid = world.profiles.at(index).ssid;
    if (world.joined == ssid)
        leave(world);
    // Without this, a later interface query would complete a join through a profile that is no
    // longer stored.
    if (world.pendingJoin && world.pendingJoin->profile == name)
        world.pendingJoin.reset();
    world.profiles.removeAt(index);
    return Reply{NetshTexts::profileDeleted(world, name), 0};
}

bool profileFits(const Profile &profile, const Network &network) {
    // The schema's values are case-sensitive; "open" was always taken in any case.
    const auto uses = [&](const char *authentication) {
        return profile.authentication == QLatin1String(authentication);
    };
    // A raw key matches in any letter case, and never when the network has none; every other key
    // type must equal the passphrase exactly.
    const bool keyFits = profile.keyType == QLatin1String("networkKey")
                             ? !network.rawKey.isEmpty() &&
                                   profile.keyMaterial.compare(network.rawKey, Qt::CaseInsensitive) == 0
                             : profile.keyMaterial == network.passphrase;
    switch (network.security) {
    case Security::open:
        return profile.authentication.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0;
    case Security::wpa2Personal:
        return uses("WPA2PSK") && keyFits;
    case Security::wpa3Personal:
        return uses("WPA3SAE") && keyFits;
    case Security::wpa2wpa3Personal:
        return (uses("WPA2PSK") || uses("WPA3SAE")) && keyFits;
    // Enterprise networks are matched on authentication alone; the key is not consulted.
    case Security::wpa2Enterprise:
        return uses("WPA2");
    }
    return false;
}

// Another stored profile for the SSID that fits the network, as Windows
// joins on its own once asked for a network it remembers.
std::optional<QString> rememberedProfile(const World &world, const QString &ssid, const QString &asked) {
    const Network *network = world.network(ssid);
    for (const Profile &profile : world.profiles) {
        if (profile.name != asked && profile.ssid == ssid && network && profileFits(profile, *network))
            return profile.name;
    }
    return std::nullopt;
}

// Every refusal returns before the current network is left, so a failed request keeps the existing
// connection.
Reply connect(World &world, const QStringList &arguments) {
    if (!world.adapter)
        return Reply{NetshTexts::noWirelessInterface(world), 1};
    if (!world.radio)
        return Reply{NetshTexts::radioPoweredDown(world), 1};
    const QString name = setting(arguments, QStringLiteral("name")).value_or(QString());
    const qsizetype index = world.profileIndex(name);
    if (index < 0)
        return Reply{NetshTexts::noProfileAssigned(world, name), 1};
    const Profile &profile = world.profiles.at(index);
    // The SSID asked for must be the profile's own, as its document gave it.
    const QString ssid = setting(arguments, QStringLiteral("ssid")).value_or(profile.ssid);
    const Network *network = world.network(ssid);
    // An SSID that differs from the profile's gets the same answer as a network that is not there.
    if (!network || network->ssid.isEmpty() || ssid != profile.ssid)
        return Reply{NetshTexts::networkNotAvailable(world, name), 1};

    const bool fits = profileFits(profile, *network);
    const std::optional<QString> remembered = fits ? std::nullopt : rememberedProfile(world, ssid, name);
    // When wrong keys are accepted, the request goes on without a usable profile: the current
    // network is left, nothing is joined, and the reply still reports success.
    if (!fits && !remembered && !world.wrongKeyAccepted)
        return Reply{NetshTexts::networkNotAvailable(world, name), 1};
    // Asking for another network leaves the current one.
    leave(world);
    world.pendingJoin.reset();
    if (fits || remembered) {
        const QString through = fits ? name : *remembered;
        // Zero joins at once and a positive count waits for that many interface queries. A
        // negative count does neither, so the request succeeds but never leads to a connection.
        if (world.readingsUntilJoined == 0)
            join(world, ssid, through);
        else if (world.readingsUntilJoined > 0)
            world.pendingJoin = PendingJoin{ssid, through, world.readingsUntilJoined};
    }
    return Reply{NetshTexts::connectRequestCompleted(world), 0};
}

Reply disconnect(World &world) {
    if (!world.adapter)
        return Reply{NetshTexts::noWirelessInterface(world), 1};
    leave(world);
    // Otherwise a join still being counted down would complete after the disconnect.
    world.pendingJoin.reset();
    return Reply{NetshTexts::disconnected(world), 0};
}

// The command words of an invocation, used for injected failures.
QString commandOf(const QStringList &arguments) {
    if (arguments.size() < 2 || arguments.at(0).compare(QLatin1String("wlan"), Qt::CaseInsensitive) != 0)
        return QString();
    // "wlan Show Networks mode=bssid" becomes "show networks", while "wlan connect name=Home"
    // becomes just "connect". Injected failures and hangs are looked up under these lower-case
    // names.
    const QString verb = arguments.at(1).toLower();
    if ((verb == QLatin1String("show") || verb == QLatin1String("add") || verb == QLatin1String("delete")) &&
        arguments.size() >= 3)
        return verb + u' ' + arguments.at(2).toLower();
    return verb;
}

// What the command does and prints, or the failure injected for it.
Reply carryOut(World &world, const QString &command, const QStringList &arguments) {
    // Checked before any handler, so an injected failure leaves the adapter, profiles and
    // connection as they were.
    if (world.failures.contains(command)) {
        const InjectedFailure failure = world.failures.value(command);
        return Reply{failure.output, failure.exitCode};
    }
    if (command == QLatin1String("show interfaces"))
        return showInterfaces(world);
    if (command == QLatin1String("show networks"))
        return showNetworks(world, arguments);
    if (command == QLatin1String("add profile"))
        return addProfile(world, arguments);
    if (command == QLatin1String("delete profile"))
        return deleteProfile(world, arguments);
    if (command == QLatin1String("connect"))
        return connect(world, arguments);
    if (command == QLatin1String("disconnect"))
        return disconnect(world);
    return Reply{NetshTexts::commandNotFound(world, arguments), 1};
}

} // namespace

Reply runNetshCommand(World &world, const QStringList &arguments) {
    // Recorded first, so refused and unknown commands appear in the history too.
    world.invocations.append(arguments);
    const QString command = commandOf(arguments);
    Reply reply = carryOut(world, command, arguments);
    // Set on whatever reply came back, so an injected failure can hang as well.
    reply.hangMilliseconds = world.hangs.value(command, 0);
    return reply;
}
