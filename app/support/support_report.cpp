/*
 * Builds the plain text of a support report from facts gathered beforehand. Small helpers turn
 * stage timings and journal entries into lines, section() frames each part under a title, and
 * supportReport() joins the parts in a fixed order before the secrets come out of the finished
 * text. Two further functions describe the build and the system in the form the facts carry them.
 */
#include "support_report.h"

#include "common/provision_texts.h"
#include "support/report_redaction.h"
#include "support/visible_networks_summary.h"

#include <QSysInfo>

namespace {

// A blank body still gets its heading and a placeholder, so a reader can tell that nothing was
// there from a section left out.
QString section(const QString &title, const QString &body) {
    const QString text = body.trimmed().isEmpty() ? QStringLiteral("(لا شيء)") : body.trimmed();
    return QStringLiteral("=== ") + title + QStringLiteral(" ===\n") + text + QStringLiteral("\n\n");
}

QString secondsText(double seconds) {
    return QString::number(seconds, 'f', 1) + QStringLiteral(" ث");
}

// Without timings the text is empty, which section() turns into its placeholder. The stage's
// numeric value is the index into the seconds, here and in entryLine(), so the two must stay in
// step.
QString timingsText(const std::optional<StageSeconds> &seconds) {
    if (!seconds)
        return {};
    QStringList lines;
    double total = 0;
    for (const ProvisionStage stage : provisionStages) {
        const double value = (*seconds)[static_cast<std::size_t>(stage)];
        total += value;
        lines << stageText(stage) + QStringLiteral(": ") + secondsText(value);
    }
    // The sum is taken before rounding, so it can differ from the lines above: two stages of 0.14
    // s print as 0.1 each, with a total of 0.3.
    lines << QStringLiteral("المجموع: ") + secondsText(total);
    return lines.join(u'\n');
}

// One run on one line. The end shows no date, so a run across midnight reads like 23:59:50 →
// 00:00:20. The failure is added only when there is one, giving eight parts instead of seven; the
// version is last either way.
QString entryLine(const JournalEntry &entry) {
    QStringList stages;
    for (const ProvisionStage stage : provisionStages)
        stages << stageKey(stage) + u'=' +
                      QString::number(entry.stageSeconds[static_cast<std::size_t>(stage)], 'f', 1);
    QStringList parts{entry.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" → ") +
                          entry.ended.toString(QStringLiteral("HH:mm:ss")),
                      outcomeText(entry.outcome),
                      entry.stripSsid,
                      entry.routerSsid,
                      entry.accountEmail,
                      stages.join(u' ')};
    if (!entry.failure.isEmpty())
        parts << entry.failure;
    parts << entry.appVersion;
    return parts.join(QStringLiteral(" | "));
}

QString journalText(const QList<JournalEntry> &entries) {
    QStringList lines;
    for (const JournalEntry &entry : entries)
        lines << entryLine(entry);
    return lines.join(u'\n');
}

} // namespace

QString supportReport(const SupportReportFacts &facts) {
    QString report = QStringLiteral("تقرير دعم — Ravlo Provisioner\n") +
                     facts.made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t")) + QStringLiteral("\n\n");
    report += section(QStringLiteral("البرنامج"), QStringLiteral("الإصدار: ") + facts.appVersion +
                                                      QStringLiteral("\nالبناء: ") + facts.build);
    report += section(QStringLiteral("النظام"), facts.system);
    report += section(QStringLiteral("محول الواي فاي (netsh wlan show interfaces)"),
                      ReportRedaction::shortenHardwareAddresses(facts.interfacesOutput));
    // The listing goes in as names and bands, not as netsh printed it.
    report +=
        section(QStringLiteral("الشبكات الظاهرة"), visibleNetworksSummary(facts.networksOutput).join(u'\n'));
    report += section(ProvisionTexts::operationLog, facts.log.join(u'\n'));
    report += section(QStringLiteral("مدة كل خطوة"), timingsText(facts.stageSeconds));
    report += section(QStringLiteral("آخر عمليات الربط"), journalText(facts.lastEntries));
    // Last, over the whole text: whatever part a secret slipped into, it goes.
    return ReportRedaction::withoutSecrets(report, facts.secrets);
}

QString buildDescription() {
#if defined(__clang__)
    // Clang is tested first because it also defines __GNUC__, and _MSC_VER when it targets MSVC.
    const QString compiler = QStringLiteral("clang ") + QStringLiteral(__clang_version__);
#elif defined(_MSC_VER)
    const QString compiler = QStringLiteral("MSVC ") + QString::number(_MSC_VER);
#elif defined(__GNUC__)
    const QString compiler = QStringLiteral("GCC ") + QStringLiteral(__VERSION__);
#else
    const QString compiler = QStringLiteral("unknown compiler");
#endif
#ifdef NDEBUG
    const QString kind = QStringLiteral("release");
#else
    const QString kind = QStringLiteral("debug");
#endif
    // qVersion() is the Qt library loaded at run time; compiler and build kind are fixed at
    // compile time.
    return compiler.trimmed() + QStringLiteral(", Qt ") + QString::fromLatin1(qVersion()) +
           QStringLiteral(", ") + kind + QStringLiteral(", ") + QSysInfo::buildAbi();
}

QString systemDescription() {
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + u' ' +
           QSysInfo::kernelVersion() + QStringLiteral(", ") + QSysInfo::currentCpuArchitecture() + u')';
}
