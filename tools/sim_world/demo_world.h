#pragma once

#include "world.h"

#include <QString>
#include <QStringList>

// The world a demo run starts with, in one place for the world program and
// the tests: the technician's own network the PC is on, three strips in pairing
// mode, a 2.4 GHz home router with Internet, a 5 GHz-only network, an open
// network without Internet, a router whose name ends in a space, a WPA3-only
// router, and a cloud account ready to sign in with.
namespace DemoWorld {

// The first strip, which the app finds first.
QString stripSerial();
// "MERAK_TAP_" + the serial: the strip's open access point, 2.4 GHz channel 11.
QString stripSsid();
// Every strip's serial, the first one first; each has its open access point
// "MERAK_TAP_" + serial, so a technician can provision one after another.
QStringList stripSerials();

// The router to type into the app: WPA2-Personal, 2.4 GHz, with Internet.
QString routerSsid();
QString routerPassphrase();
// The same household's 5 GHz-only network, which the strip cannot use.
QString fiveGhzSsid();
QString fiveGhzPassphrase();
// An open 2.4 GHz network that does not reach the Internet.
QString noInternetSsid();
// A WPA2 router with Internet whose name ends in a space: reached only by its
// exact name, as the network list gives it.
QString trailingSpaceSsid();
QString trailingSpacePassphrase();
// A router that offers WPA3-Personal only, which the strip cannot join.
QString wpa3OnlySsid();
QString wpa3OnlyPassphrase();
// What a demo run suggests trying besides the router, one line each.
QStringList networksToTry();

// The technician's phone hotspot (WPA2, Internet): the PC's usual network,
// which Windows joins again by itself a while after the PC has left a network.
QString fieldHotspotSsid();

QString accountEmail();
QString accountPassword();

// The Wi-Fi world: the PC has its adapter, location permission and radio,
// is on the field hotspot and has no stored profile. As on Windows, a connect
// with a wrong pass phrase is accepted and simply never completes.
World wifiWorld();

} // namespace DemoWorld
