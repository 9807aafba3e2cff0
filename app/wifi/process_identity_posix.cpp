#include "process_identity.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

std::optional<ProcessIdentity> runningProcessIdentity(qint64 id) {
    QFile status(QStringLiteral("/proc/%1/stat").arg(id));
    if (id <= 0 || !status.open(QIODevice::ReadOnly))
        return std::nullopt;
    // After the program's name, which is in parentheses and may hold any
    // character: the state, then from the 22nd field of the line on, the
    // start time in clock ticks since the system booted.
    const QByteArray line = status.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    constexpr qsizetype stateField = 0;
    constexpr qsizetype startField = 22 - 3;
    if (fields.size() <= startField || fields.at(stateField) == "Z" || fields.at(stateField) == "X")
        return std::nullopt;
    bool read = false;
    const qint64 started = fields.at(startField).toLongLong(&read);
    if (!read)
        return std::nullopt;
    return ProcessIdentity{id, started};
}
