#pragma once

#include "strip_constants.h"

#include <QList>
#include <QString>
#include <QStringList>

// What netsh prints in the Windows display languages read here, as data: the
// labels whose value cannot be told by its shape, the words of a few values,
// and the phrases of its refusals. Everything else is read by the structure of
// the listing and the shape of the values (see netsh_reader.h).
struct NetshLanguage {
    QString code; // "en", "fr", ...
    QStringList authenticationLabels;
    QStringList channelLabels;
    QStringList profileLabels;
    // The authentication value of a network without security ("Open").
    QStringList openValues;
    // Words of translated authentication values: WPA2 "Personal", "Enterprise".
    QStringList personalWords;
    QStringList enterpriseWords;
    // Parts of the message printed when the PC has no Wi-Fi adapter.
    QStringList noWirelessInterface;
    // Parts of the refusal printed when location services are off for the
    // program, whatever the exit code says.
    QStringList locationRefusals;
    // Parts of the refusals printed with a failed run when the rights are missing.
    QStringList accessRefusals;
};

namespace NetshVocabulary {

// English, Arabic, French, German, Spanish, Italian, Portuguese, Turkish, Russian.
const QList<NetshLanguage> &languages();

// The codes of the languages above, in that order.
QStringList languageCodes();

// Channels up to this number are 2.4 GHz ones, where no band line says otherwise.
constexpr int highest24GhzChannel = 14;

// The location refusal names this settings page in every language.
inline const QString locationSettingsPage = QStringLiteral("ms-settings:privacy-location");

// A strip's access point: the strip prefix followed by letters, digits, "_" or "-" only.
bool isStripSsid(const QString &ssid);

// Units of a band value ("2.4 GHz", "2,4 ГГц").
const QStringList &gigahertzUnits();

// Every language's labels of one kind, lower-cased, for looking a label up.
QStringList all(QStringList NetshLanguage::*labels);

} // namespace NetshVocabulary
