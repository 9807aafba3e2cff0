/*
 * Condenses a run into log text, trimming after the join so an empty stream leaves no stray line
 * feed.
 */
#include "process_result.h"

QString processTail(const ProcessResult &result) {
    const QString text = (result.standardError + u'\n' + result.standardOutput).trimmed();
    if (!text.isEmpty())
        return text;
    return QStringLiteral("exit code ") + QString::number(result.exitCode);
}
