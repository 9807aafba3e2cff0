#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

// The lines of the operation log, each "[HH:mm:ss] " and its text. A text
// that repeats the one before it does not add a line: that line keeps its
// time and says how often the text came, so a minute of "still waiting" is
// one line.
class OperationLog {
public:
    const QStringList &lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }

    void append(const QTime &time, const QString &text);
    void clear();

    // "[HH:mm:ss] " and the text.
    static QString line(const QTime &time, const QString &text);

private:
    QStringList m_lines;
    QString m_lastText;
    QString m_lastTime;
    int m_repeats = 0;
};
