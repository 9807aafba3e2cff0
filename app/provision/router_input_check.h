#pragma once

#include "wifi/visible_networks.h"

#include <QString>

// The checks a router's SSID and pass phrase go through before anything is
// run: characters that nothing downstream can carry are refused, slips of
// the keyboard or the clipboard are offered a fix, and the lengths Wi-Fi
// allows are enforced. Pure functions; the screen asks and applies.

enum class RouterInputAction {
    proceed,
    refuse,               // an error message; nothing runs
    offerRemoval,         // invisible characters: remove them (confirm) or stop (cancel)
    offerDigitConversion, // Arabic-Indic digits: convert them (confirm) or keep them as typed (cancel)
    warnEdgeSpaces,       // spaces around the pass phrase: go on as typed (confirm) or stop (cancel)
    confirmOpenNetwork,   // an unprotected router: go on (confirm) or stop (cancel)
};

// The first thing to say about a pair, with the words of its message or question.
struct RouterInputFinding {
    RouterInputAction action = RouterInputAction::proceed;
    QString title; // of a question; empty for a refusal
    QString message;
    QString confirmText;
    QString cancelText;

    friend bool operator==(const RouterInputFinding &, const RouterInputFinding &) = default;
};

// What the user already chose to keep as typed, so it is not asked again.
struct RouterInputKept {
    bool digits = false;
    bool edgeSpaces = false;
    // The SSID is exactly the name of a network in range: its invisible
    // characters are the router's own.
    bool ssidSeen = false;
};

// The first finding for the SSID as it will be used and the pass phrase as
// typed: an empty SSID and refusals of characters first, then the offers,
// then what a WPA2 key may be: 64 hexadecimal digits (a raw key) or a pass
// phrase of 8 to 63 printable ASCII characters.
RouterInputFinding checkRouterInput(const QString &ssid, const QString &password, RouterInputKept kept = {});

// What the router's security means before the test join: a refusal for a
// network the strip cannot join, a question for an open one, else proceed.
RouterInputFinding checkRouterSecurity(const QString &ssid, RouterSecurity security);

// Direction marks and isolates, zero-width characters and U+FEFF: none of them shows on screen.
bool isInvisibleCharacter(char16_t character);
QString withoutInvisibleCharacters(const QString &text);
// Arabic-Indic and Persian digits replaced by 0-9.
QString withLatinDigits(const QString &text);
