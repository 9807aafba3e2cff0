/*
 * Translates a journal entry to and from the JSON object kept for it, and gives stages, outcomes
 * and durations their words. Keys are the stored form and texts the displayed one, so a text may
 * change freely while a changed key cuts the link to lines already written. Reading an outcome
 * searches the same keys that writing uses. An entry needs both of its times and a known outcome
 * to be read; the other fields fall back to empty or zero.
 */
#include "journal_entry.h"

#include "common/provision_texts.h"

#include <QJsonValue>

#include <algorithm>

#include <cmath>

namespace {

// An outcome left out of this list would still be written by toJson, but fromJson would reject its
// line.
constexpr std::array<ProvisionOutcome, 5> allOutcomes{ProvisionOutcome::linked, ProvisionOutcome::timedOut,
                                                      ProvisionOutcome::failed, ProvisionOutcome::unconfirmed,
                                                      ProvisionOutcome::closed};

// Goes through outcomeKey so that each word is spelled in one place. The comparison is
// case-sensitive, and an unknown word gives none.
std::optional<ProvisionOutcome> outcomeFromKey(const QString &key) {
    for (const ProvisionOutcome outcome : allOutcomes) {
        if (outcomeKey(outcome) == key)
            return outcome;
    }
    return std::nullopt;
}

// Times carry their offset from UTC, so entries written in another time zone read the same.
QString timeText(const QDateTime &time) {
    // Qt's ISO form writes no offset for a plain local time, so the time is first given its own
    // offset as a fixed one. The clock reading stays: 14:30 at three hours ahead of UTC ends in
    // "T14:30:00+03:00". Milliseconds are dropped.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

// A missing key or a value that is not a string becomes an empty string, which does not parse and
// so gives none.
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
    // Reached only by a value outside the enum; with no default case, a compiler can warn about a
    // stage that was not handled.
    return {};
}

QString stageText(ProvisionStage stage) {
    switch (stage) {
    case ProvisionStage::strip:
        return ProvisionTexts::stripStep;
    case ProvisionStage::router:
        return ProvisionTexts::routerStep;
    case ProvisionStage::search:
        return ProvisionTexts::searchStep;
    case ProvisionStage::sending:
        return QStringLiteral("إرسال الإعدادات");
    case ProvisionStage::linking:
        return ProvisionTexts::linkingStep;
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
    case ProvisionOutcome::unconfirmed:
        return QStringLiteral("unconfirmed");
    case ProvisionOutcome::closed:
        return QStringLiteral("closed");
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
    case ProvisionOutcome::unconfirmed:
        return QStringLiteral("أُرسلت الإعدادات ولم يتأكد الربط بعد");
    case ProvisionOutcome::closed:
        return QStringLiteral("أُغلقت النافذة قبل تأكيد الربط");
    }
    return {};
}

QJsonObject JournalEntry::toJson() const {
    QJsonObject stages;
    for (const ProvisionStage stage : provisionStages) {
        // Tenths of a second are plenty, and keep the line short.
        const double seconds = stageSeconds[static_cast<std::size_t>(stage)];
        // 12.34 becomes 123.4, rounds to 123 and is stored as 12.3.
        stages.insert(stageKey(stage), std::round(seconds * 10) / 10);
    }
    QJsonObject object{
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
    // An entry without an id is written without the key, and fromJson reads the missing key back
    // as an empty id.
    if (!id.isEmpty())
        object.insert(QStringLiteral("id"), id);
    return object;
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
    // Times are found by key, so their order in the object does not matter; a stage the line lacks
    // counts as 0.
    for (const ProvisionStage stage : provisionStages)
        entry.stageSeconds[static_cast<std::size_t>(stage)] = stages.value(stageKey(stage)).toDouble();
    return entry;
}

qint64 secondsTaken(const JournalEntry &entry) {
    // Each time is cut to its second before subtracting: 10:00:00.9 to 10:00:02.1 gives 2. A clock
    // set back during the work gives 0 rather than a negative length.
    return std::max<qint64>(0, entry.ended.toSecsSinceEpoch() - entry.started.toSecsSinceEpoch());
}

QString durationText(qint64 totalSeconds) {
    const qint64 hours = totalSeconds / 3600;
    // Minutes wrap at 60 and take two digits only when an hour stands before them. 125 gives 2 and
    // 5, "2:05"; 3725 gives 1 hour, 62 % 60 = 2 minutes and 5 seconds, "1:02:05".
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2")
            .arg(hours > 0 ? (totalSeconds / 60) % 60 : totalSeconds / 60, hours > 0 ? 2 : 1, 10, QChar(u'0'))
            .arg(totalSeconds % 60, 2, 10, QChar(u'0'));
    return hours > 0 ? QString::number(hours) + u':' + minutesAndSeconds : minutesAndSeconds;
}
