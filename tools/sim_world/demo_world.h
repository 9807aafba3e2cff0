#pragma once

#include "world.h"

#include <QString>
#include <QStringList>

// The world a demo run starts with, in one place for the world program and
// the tests: the technician's own network the PC is on, three strips in pairing
// mode, a 2.4 GHz home router with Internet, a 5 GHz-only network and an open
// network without Internet, and a cloud account ready to sign in with.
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
