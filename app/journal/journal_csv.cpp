/*
 * Turns journal entries into rows of quoted text and streams them into a QSaveFile, so the target
 * path changes only at the commit. The header and the entries pass through the same quoting, but
 * their columns are listed separately and must be kept in the same order. After a failed write no
 * further row is written, and the caller gets the file's own reason.
 */
#include "journal_csv.h"

#include <QSaveFile>
#include <QStringList>

namespace {

const QByteArray byteOrderMark = "\xEF\xBB\xBF";

QString csvValue(QString value) {
    // A network name or a server message can begin like a formula.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Only the first character decides: "-5" becomes "'-5", while "a=b" stays as it is.
    if (!value.isEmpty() && formulaStarts.contains(value.front()))
        value.prepend(u'\'');
    // The inner quotes are doubled before the outer pair goes on, so a"b ends as "a""b".
    value.replace(u'"', QStringLiteral("\"\""));
    return u'"' + value + u'"';
}

QString row(const QStringList &values) {
    QStringList quoted;
    for (const QString &value : values)
        quoted << csvValue(value);
    return quoted.join(u',') + QStringLiteral("\r\n");
}

QString timeText(const QDateTime &time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString secondsText(double seconds) {
    return QString::number(seconds, 'f', 1);
}

QString headerRow() {
    return row({
        QStringLiteral("البداية"),
        QStringLiteral("النهاية"),
        QStringLiteral("الحساب"),
        QStringLiteral("شبكة المشترك"),
        QStringLiteral("الرقم التسلسلي"),
        QStringLiteral("شبكة الراوتر"),
        QStringLiteral("النتيجة"),
        QStringLiteral("ثواني الاتصال بالمشترك"),
        QStringLiteral("ثواني بيانات الراوتر"),
        QStringLiteral("ثواني البحث"),
        QStringLiteral("ثواني الإرسال"),
        QStringLiteral("ثواني ربط الحساب"),
        QStringLiteral("سبب الفشل"),
        QStringLiteral("إصدار البرنامج"),
    });
}

QString entryRow(const JournalEntry &entry) {
    QStringList values{timeText(entry.started),   timeText(entry.ended), entry.accountEmail,
                       entry.stripSsid,           entry.stripSerial,     entry.routerSsid,
                       outcomeText(entry.outcome)};
    // The stage times fill the seconds columns of headerRow in enum order, so a new stage needs
    // its heading at the same place.
    for (const double seconds : entry.stageSeconds)
        values << secondsText(seconds);
    values << entry.failure << entry.appVersion;
    return row(values);
}

} // namespace

std::optional<qsizetype> exportJournalCsv(const ProvisionJournal &journal, const QString &path,
                                          QString &error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(byteOrderMark + headerRow().toUtf8()) < 0) {
        error = file.errorString();
        return std::nullopt;
    }
    qsizetype rows = 0;
    bool written = true;
    journal.forEachEntry([&](const JournalEntry &entry) {
        written = written && file.write(entryRow(entry).toUtf8()) >= 0;
        ++rows;
    });
    // Leaving without a commit discards what was written, and a file already at path stays as it
    // was.
    if (!written || !file.commit()) {
        error = file.errorString();
        return std::nullopt;
    }
    return rows;
}
