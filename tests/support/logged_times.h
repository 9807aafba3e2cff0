#pragma once

#include <QRegularExpression>
#include <QStringList>

// How often a line was logged: the operation log folds a repeated line into
// one that carries its count.
inline int timesLogged(const QStringList &logs, const QString &text) {
    static const QRegularExpression count(QStringLiteral(" \\(تكرر (\\d+ مرات|\\d+ مرة|مرتين)\\)$"));
    int times = 0;
    for (const QString &line : logs.filter(text)) {
        const QRegularExpressionMatch match = count.match(line);
        const QString repeats = match.captured(1);
        times += !match.hasMatch()                    ? 1
                 : repeats == QStringLiteral("مرتين") ? 2
                                                      : repeats.section(u' ', 0, 0).toInt();
    }
    return times;
}
