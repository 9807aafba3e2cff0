#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <array>
#include <optional>

// The parts of one provisioning whose time is kept apart: joining the strip,
// proving the router, finding the strip, sending it the settings, and waiting
// for the cloud to see it online.
enum class ProvisionStage { strip, router, search, sending, linking };
inline constexpr std::size_t provisionStageCount = 5;
inline constexpr std::array<ProvisionStage, provisionStageCount> provisionStages{
    ProvisionStage::strip, ProvisionStage::router, ProvisionStage::search, ProvisionStage::sending,
    ProvisionStage::linking};
// Seconds per stage, in the order of provisionStages.
using StageSeconds = std::array<double, provisionStageCount>;

// Its key in the journal, in English: "strip", "router", ...
QString stageKey(ProvisionStage stage);
// Its name on the screens and in the support report.
QString stageText(ProvisionStage stage);

// How a provisioning that reached the strip stands. `unconfirmed`: the strip
// took the settings and the linking has not ended (what a crash or a kill
// leaves); `closed`: the screen was closed during the linking. Only `linked`
// is confirmed online.
enum class ProvisionOutcome { linked, timedOut, failed, unconfirmed, closed };

// "linked", "timedOut", "failed", "unconfirmed", "closed": the journal's words.
QString outcomeKey(ProvisionOutcome outcome);
// The words the screens and the CSV show.
QString outcomeText(ProvisionOutcome outcome);

// One provisioning that reached the strip, as the journal keeps it. It holds
// no pass phrase and no token: there is no place for them. An entry is written
// again, with the same id, each time it moves on; when the journal is read the
// last line of an id stands for it. Lines of older versions have no id and
// stand alone.
struct JournalEntry {
    QString id; // a UUID; empty on lines of older versions
    QDateTime started;
    QDateTime ended;
    QString accountEmail;
    QString stripSsid;
    QString stripSerial;
    QString routerSsid;
    ProvisionOutcome outcome = ProvisionOutcome::failed;
    StageSeconds stageSeconds{};
    QString failure; // the message shown for a failure, else empty
    QString appVersion;

    bool confirmedOnline() const { return outcome == ProvisionOutcome::linked; }

    QJsonObject toJson() const;
    // None when the object is not a whole entry.
    static std::optional<JournalEntry> fromJson(const QJsonObject &object);

    friend bool operator==(const JournalEntry &, const JournalEntry &) = default;
};

// Whole seconds from start to end, taken from the two times to the second as
// the journal keeps them, so the log's closing line and the history agree.
qint64 secondsTaken(const JournalEntry &entry);
// "2:05", or "1:02:05" past an hour.
QString durationText(qint64 totalSeconds);
