#pragma once

#include <QRegularExpression>
#include <QStringList>

// How often a line was logged: the operation log folds a repeated line into
// one that carries its count.
inline int timesLogged(const QStringList &logs, const QString &text) {
    static const QRegularExpression count(QStringLiteral(" \\(تكرر (\\d+) مرة\\)$"));
    int times = 0;
    for (const QString &line : logs.filter(text)) {
        const QRegularExpressionMatch match = count.match(line);
        times += match.hasMatch() ? match.captured(1).toInt() : 1;
    }
    return times;
}
