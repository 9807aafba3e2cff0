// The support report: what the office needs to understand a failure, written
// to a file the technician chooses, with nothing secret in it.
#include "build_settings.h"
#include "common/bidi_isolate.h"
#include "journal/journal_newest_first.h"
#include "provision/provision_page_state.h"
#include "support/save_path_suggestion.h"
#include "support/support_report.h"
#include "wifi/netsh_arguments.h"

#include <QSaveFile>

namespace {

// Entries of the journal the report shows, newest first.
constexpr qsizetype reportedEntries = 10;

// Only the end of the journal is read, however long it is.
QList<JournalEntry> lastEntries(const QString &journalPath) {
    if (journalPath.isEmpty())
        return {};
    return JournalNewestFirst(journalPath).next(reportedEntries).entries;
}

// What netsh printed, or why it could not be asked.
QCoro::Task<QString> netshListing(std::shared_ptr<WifiWindowsService> wifi, QStringList arguments) {
    try {
        const ProcessResult result = co_await wifi->runNetsh(std::move(arguments));
        co_return (result.standardOutput + u'\n' + result.standardError).trimmed();
    } catch (const std::exception &error) {
        // The failure becomes the listing's text, so one netsh call that cannot run does not stop
        // the other or the report.
        co_return QStringLiteral("netsh could not be run: ") + QString::fromStdString(error.what());
    }
}

// Returns false with the reason in `error`, which is left untouched on success.
bool writeText(const QString &path, const QString &text, QString &error) {
    QSaveFile file(path);
    // The first step that fails skips the rest. QSaveFile replaces the target only at commit(), so
    // a failed write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

QString ProvisionPageState::suggestedReportPath() const {
    return suggestedSavePath(QStringLiteral("ravlo-report"), QStringLiteral("txt"), m_dependencies.now());
}

void ProvisionPageState::setSavingReport(bool busy) {
    // The signal is sent only for a real change, so bindings are not re-evaluated for nothing.
    if (busy == m_savingReport)
        return;
    m_savingReport = busy;
    emit savingReportChanged();
}

QCoro::Task<> ProvisionPageState::_saveSupportReport(QString path) {
    path = path.trimmed();
    if (path.isEmpty()) {
        showMessage(QStringLiteral("اختر مكان حفظ التقرير"));
        co_return;
    }
    // The page can be destroyed while netsh runs, so it is watched through a QPointer, and the
    // context is copied to keep the Wi-Fi service alive meanwhile.
    const QPointer<ProvisionPageState> self(this);
    const ProvisionContext context = this->context();
    setSavingReport(true);

    // What the screen holds now; the Wi-Fi readings follow.
    SupportReportFacts facts;
    // Everything read from members is gathered before the first co_await, while the page surely
    // exists.
    facts.made = m_dependencies.now();
    facts.appVersion = QString::fromUtf8(BuildSettings::applicationVersion);
    facts.build = buildDescription();
    facts.system = systemDescription();
    facts.log = logs();
    facts.stageSeconds = stageSeconds();
    facts.lastEntries = lastEntries(m_dependencies.journalPath);
    // The router password and the API token go along as secrets for supportReport(), because the
    // log and listings are free text.
    facts.secrets = {m_routerPassword};
    if (m_dependencies.api)
        facts.secrets << m_dependencies.api->token().value_or(QString());

    facts.interfacesOutput = co_await netshListing(context.wifi, NetshArguments::showInterfaces());
    facts.networksOutput =
        co_await netshListing(context.wifi, NetshArguments::showNetworksWithAccessPoints());
    // From here on `state` is used instead of `this`; if the page is gone or no longer shown, no
    // file is written.
    ProvisionPageState *state = self && self->isShown() ? self.data() : nullptr;
    if (!state)
        co_return;
    QString error;
    if (writeText(path, supportReport(facts), error))
        state->showMessage(QStringLiteral("تم حفظ تقرير الدعم — أرسله لنا مع وصف المشكلة"), false);
    else
        state->showMessage(QStringLiteral("تعذّر حفظ التقرير: ") + bidiIsolated(error) +
                           QStringLiteral(" — اختر مكانًا آخر"));
    state->setSavingReport(false);
}
