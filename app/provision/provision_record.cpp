// What a provisioning leaves behind: the time each step took, the closing
// line of the operation log and the journal's entry; and the next strip on
// the same router, which starts a new provisioning.
#include "build_settings.h"
#include "common/bidi_isolate.h"
#include "journal/provision_journal.h"
#include "provision/provision_page_state.h"

#include <QUuid>
#include <QtDebug>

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

} // namespace

ProvisionStage ProvisionPageState::currentStage() const {
    if (m_phase != ProvisionPhase::wizard)
        return ProvisionStage::linking;
    if (m_step >= 4)
        return ProvisionStage::sending;
    if (m_step >= 2)
        return routerOk() ? ProvisionStage::search : ProvisionStage::router;
    return ProvisionStage::strip;
}

void ProvisionPageState::followStage() {
    if (m_stageClock.running())
        m_stageClock.enter(currentStage(), m_dependencies.now());
}

std::optional<StageSeconds> ProvisionPageState::stageSeconds() const {
    if (!m_stageClock.running())
        return std::nullopt;
    return m_stageClock.secondsUntil(m_dependencies.now());
}

void ProvisionPageState::recordOutcome(ProvisionOutcome outcome, const QString &failure) {
    const QDateTime now = m_dependencies.now();
    JournalEntry entry;
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    entry.started = m_stageClock.running() ? m_stageClock.started() : now;
    entry.ended = now;
    entry.accountEmail = m_dependencies.accountEmail;
    entry.stripSsid = selectedStripText();
    entry.stripSerial = _autoSerial();
    entry.routerSsid = m_sentRouterSsid;
    entry.outcome = outcome;
    entry.stageSeconds = m_stageClock.secondsUntil(now);
    entry.failure = failure;
    entry.appVersion = QString::fromUtf8(BuildSettings::applicationVersion);

    _log(closingLine(outcome, failure, entry.started.secsTo(entry.ended)));
    if (m_dependencies.journalPath.isEmpty())
        return;
    QString error;
    if (!ProvisionJournal(m_dependencies.journalPath).append(entry, error)) {
        qWarning().noquote() << "journal:" << m_dependencies.journalPath << "not written:" << error;
        _log(QStringLiteral("تعذّر حفظ العملية في سجل العمليات: ") + bidiIsolated(error));
    }
}

void ProvisionPageState::_nextStrip() {
    clearStripProgress();
    const QString router = m_routerSsid.trimmed();
    _log(QStringLiteral("———— مشترك جديد على نفس الراوتر ") + bidiIsolated(router) + QStringLiteral(" ————"));
}
