#include "report_redaction.h"

#include <QRegularExpression>

namespace ReportRedaction {

QString shortenHardwareAddresses(const QString &text) {
    // Six pairs of hexadecimal digits with one kind of separator, not part of a longer run.
    static const QRegularExpression address(
        QStringLiteral("(?<![0-9A-Fa-f:-])([0-9A-Fa-f]{2}([:-])[0-9A-Fa-f]{2}\\2[0-9A-Fa-f]{2})\\2[0-9A-Fa-f]"
                       "{2}\\2[0-9A-Fa-f]{2}"
                       "\\2[0-9A-Fa-f]{2}(?![0-9A-Fa-f:-])"));
    QString shortened = text;
    return shortened.replace(address, QStringLiteral("\\1\\2xx\\2xx\\2xx"));
}

QString withoutSecrets(QString text, const QStringList &secrets) {
    for (const QString &secret : secrets) {
        if (!secret.isEmpty())
            text.replace(secret, QStringLiteral("[محذوف]"));
    }
    return text;
}

} // namespace ReportRedaction
