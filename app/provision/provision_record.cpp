#include "provision_record.h"

#include "common/bidi_isolate.h"

namespace {

// "2:05", or "1:02:05" past an hour.
QString durationText(qint64 totalSeconds) {
    const qint64 hours = totalSeconds / 3600;
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2")
            .arg(hours > 0 ? (totalSeconds / 60) % 60 : totalSeconds / 60, hours > 0 ? 2 : 1, 10, QChar(u'0'))
            .arg(totalSeconds % 60, 2, 10, QChar(u'0'));
    return hours > 0 ? QString::number(hours) + u':' + minutesAndSeconds : minutesAndSeconds;
}

} // namespace

QString closingLine(ProvisionOutcome outcome, const QString &failure, qint64 totalSeconds) {
    const QString total = QStringLiteral(" — المدة الكلية ") + durationText(totalSeconds);
    switch (outcome) {
    case ProvisionOutcome::linked:
        return QStringLiteral("تم ربط المشترك بحسابك واتصاله بالسيرفر") + total;
    case ProvisionOutcome::timedOut:
        return QStringLiteral("انتهت مهلة الربط قبل أن يتصل المشترك بالسيرفر") + total;
    case ProvisionOutcome::failed:
        return QStringLiteral("فشل الربط: ") + bidiIsolated(failure) + total;
    }
    return {};
}
