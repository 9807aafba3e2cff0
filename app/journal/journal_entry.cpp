#include "journal_entry.h"

#include <QJsonValue>

#include <cmath>

namespace {

constexpr std::array<ProvisionOutcome, 3> allOutcomes{ProvisionOutcome::linked, ProvisionOutcome::timedOut,
                                                      ProvisionOutcome::failed};

std::optional<ProvisionOutcome> outcomeFromKey(const QString &key) {
    for (const ProvisionOutcome outcome : allOutcomes) {
        if (outcomeKey(outcome) == key)
            return outcome;
    }
    return std::nullopt;
}

// Times carry their offset from UTC, so entries written in another time zone read the same.
QString timeText(const QDateTime &time) {
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

std::optional<QDateTime> timeFrom(const QJsonValue &value) {
    const QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODate);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

} // namespace

QString stageKey(ProvisionStage stage) {
    switch (stage) {
    case ProvisionStage::strip:
        return QStringLiteral("strip");
    case ProvisionStage::router:
        return QStringLiteral("router");
    case ProvisionStage::search:
        return QStringLiteral("search");
    case ProvisionStage::sending:
        return QStringLiteral("sending");
    case ProvisionStage::linking:
        return QStringLiteral("linking");
    }
    return {};
}

QString stageText(ProvisionStage stage) {
    switch (stage) {
    case ProvisionStage::strip:
        return QStringLiteral("الاتصال بالمشترك");
    case ProvisionStage::router:
        return QStringLiteral("بيانات الراوتر");
    case ProvisionStage::search:
        return QStringLiteral("البحث");
    case ProvisionStage::sending:
        return QStringLiteral("إرسال الإعدادات");
    case ProvisionStage::linking:
        return QStringLiteral("ربط الحساب");
    }
    return {};
}

QString outcomeKey(ProvisionOutcome outcome) {
    switch (outcome) {
    case ProvisionOutcome::linked:
        return QStringLiteral("linked");
    case ProvisionOutcome::timedOut:
        return QStringLiteral("timedOut");
    case ProvisionOutcome::failed:
        return QStringLiteral("failed");
    }
    return {};
}

QString outcomeText(ProvisionOutcome outcome) {
    switch (outcome) {
    case ProvisionOutcome::linked:
        return QStringLiteral("تم الربط");
    case ProvisionOutcome::timedOut:
        return QStringLiteral("انتهت المهلة");
    case ProvisionOutcome::failed:
        return QStringLiteral("فشل");
    }
    return {};
}

QJsonObject JournalEntry::toJson() const {
    QJsonObject stages;
    for (const ProvisionStage stage : provisionStages) {
        // Tenths of a second are plenty, and keep the line short.
        const double seconds = stageSeconds[static_cast<std::size_t>(stage)];
        stages.insert(stageKey(stage), std::round(seconds * 10) / 10);
    }
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("started"), timeText(started)},
        {QStringLiteral("ended"), timeText(ended)},
        {QStringLiteral("account"), accountEmail},
        {QStringLiteral("stripSsid"), stripSsid},
        {QStringLiteral("stripSerial"), stripSerial},
        {QStringLiteral("routerSsid"), routerSsid},
        {QStringLiteral("outcome"), outcomeKey(outcome)},
        {QStringLiteral("stageSeconds"), stages},
        {QStringLiteral("failure"), failure},
        {QStringLiteral("appVersion"), appVersion},
    };
}

std::optional<JournalEntry> JournalEntry::fromJson(const QJsonObject &object) {
    const std::optional<QDateTime> started = timeFrom(object.value(QStringLiteral("started")));
    const std::optional<QDateTime> ended = timeFrom(object.value(QStringLiteral("ended")));
    const std::optional<ProvisionOutcome> outcome =
        outcomeFromKey(object.value(QStringLiteral("outcome")).toString());
    if (!started || !ended || !outcome)
        return std::nullopt;

    JournalEntry entry;
    entry.id = object.value(QStringLiteral("id")).toString();
    entry.started = *started;
    entry.ended = *ended;
    entry.outcome = *outcome;
    entry.accountEmail = object.value(QStringLiteral("account")).toString();
    entry.stripSsid = object.value(QStringLiteral("stripSsid")).toString();
    entry.stripSerial = object.value(QStringLiteral("stripSerial")).toString();
    entry.routerSsid = object.value(QStringLiteral("routerSsid")).toString();
    entry.failure = object.value(QStringLiteral("failure")).toString();
    entry.appVersion = object.value(QStringLiteral("appVersion")).toString();
    const QJsonObject stages = object.value(QStringLiteral("stageSeconds")).toObject();
    for (const ProvisionStage stage : provisionStages)
        entry.stageSeconds[static_cast<std::size_t>(stage)] = stages.value(stageKey(stage)).toDouble();
    return entry;
}
