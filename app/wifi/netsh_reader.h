#pragma once

#include "visible_network.h"

#include <QList>
#include <QString>

#include <optional>

// The one reader of what `netsh wlan show interfaces` and `show networks
// mode=bssid` print, in any display language of netsh_vocabulary.h. Labels
// vary by language, so the listing is read by its structure wherever it can
// be: the order of the lines inside an SSID block and an access point's
// block is the same in every language, an access point's line holds a MAC
// address, a signal ends in "%", a channel is an integer and a band value
// ends in "GHz". Any Unicode white space counts as white space (the no-break
// spaces French puts before colons included); direction marks are ignored.
// Lines may end in CR LF and carry trailing spaces.

// The network an interface is joined to: its SSID and the name of the
// profile Windows joined it through (empty when none was printed).
struct JoinedNetwork {
    QString ssid;
    QString profile;

    friend bool operator==(const JoinedNetwork &, const JoinedNetwork &) = default;
};

// The first interface of a "show interfaces" listing that is joined to a
// network, or none.
std::optional<JoinedNetwork> joinedNetworkFrom(const QString &interfacesOutput);

// Every network of a "show networks mode=bssid" listing, in order of first
// appearance. An access point's band comes from its band line; its channel
// decides only where that line is missing (Windows 10).
QList<VisibleNetwork> visibleNetworksFrom(const QString &networksOutput);

// Whether what netsh printed says the PC has no wireless adapter.
bool saysNoWirelessInterface(const QString &text);
// Whether it is the refusal printed while location services are off for the program.
bool saysLocationRefused(const QString &text);
// Whether it is a refusal for missing rights (meaningful with a failed run only).
bool saysAccessRefused(const QString &text);
