#include "provision_record.h"

#include "common/bidi_isolate.h"

QString closingLine(ProvisionOutcome outcome, const QString &failure, qint64 totalSeconds) {
    const QString total = QStringLiteral(" — المدة الكلية ") + durationText(totalSeconds);
    switch (outcome) {
    case ProvisionOutcome::linked:
        return QStringLiteral("تم ربط المشترك بحسابك واتصاله بالسيرفر") + total;
    case ProvisionOutcome::timedOut:
        return QStringLiteral("انتهت مهلة الربط قبل أن يتصل المشترك بالسيرفر") + total;
    case ProvisionOutcome::failed:
        return QStringLiteral("فشل الربط: ") + bidiIsolated(failure) + total;
    case ProvisionOutcome::unconfirmed:
    case ProvisionOutcome::closed:
        break;
    }
    return {};
}
