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

enum class ProvisionOutcome { linked, timedOut, failed };

// "linked", "timedOut", "failed": the journal's words.
QString outcomeKey(ProvisionOutcome outcome);
// The words the screens and the CSV show.
QString outcomeText(ProvisionOutcome outcome);

// One provisioning that reached the strip, as the journal keeps it. It holds
// no pass phrase and no token: there is no place for them.
struct JournalEntry {
    // The provisioning's own id (a UUID): a later line with the same id
    // supersedes this one. Empty on lines of older versions.
    QString id;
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

    QJsonObject toJson() const;
    // None when the object is not a whole entry.
    static std::optional<JournalEntry> fromJson(const QJsonObject &object);

    friend bool operator==(const JournalEntry &, const JournalEntry &) = default;
};
