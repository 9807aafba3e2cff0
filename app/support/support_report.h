#pragma once

#include "journal/journal_entry.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What a support report is made of, gathered by the provisioning screen.
struct SupportReportFacts {
    QDateTime made;
    QString appVersion;
    QString build;            // compiler, Qt version, build type
    QString system;           // the operating system's name and version
    QString interfacesOutput; // "netsh wlan show interfaces", as printed
    QString networksOutput;   // "netsh wlan show networks mode=bssid", as printed
    QStringList log;          // the operation log of this session
    // Seconds per stage of the provisioning on the screen; none before one started.
    std::optional<StageSeconds> stageSeconds;
    QList<JournalEntry> lastEntries; // newest first
    // Texts that must not appear: the router pass phrase, the access token.
    QStringList secrets;
};

// The report as plain text, in sections. MAC addresses and BSSIDs keep only
// their first half, and every secret is taken out wherever it would appear.
QString supportReport(const SupportReportFacts &facts);

// This build: compiler, Qt version and build type.
QString buildDescription();
// This system: product name, version and kernel.
QString systemDescription();
