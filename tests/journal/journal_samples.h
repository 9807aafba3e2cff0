#pragma once

#include "journal/journal_entry.h"

#include <QTimeZone>

// Entries as the provisioning screen writes them, one per outcome.
namespace JournalSamples {

inline QDateTime at(int hour, int minute, int second) {
    // A fixed offset, so the entries read back the same on any machine.
    return QDateTime(QDate(2024, 5, 1), QTime(hour, minute, second), QTimeZone(3 * 3600));
}

inline JournalEntry entry(ProvisionOutcome outcome, const QString &failure = QString()) {
    JournalEntry entry;
    entry.started = at(10, 3, 5);
    entry.ended = at(10, 5, 47);
    entry.accountEmail = QStringLiteral("tech@ravlo.test");
    entry.stripSsid = QStringLiteral("MERAK_TAP_1A2B3C");
    entry.stripSerial = QStringLiteral("1A2B3C");
    entry.routerSsid = QStringLiteral("بيت أحمد 2.4");
    entry.outcome = outcome;
    entry.stageSeconds = {12.5, 20.3, 2.1, 3.4, 123.9};
    entry.failure = failure;
    entry.appVersion = QStringLiteral("1.0.14");
    return entry;
}

} // namespace JournalSamples
