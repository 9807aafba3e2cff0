#include "process_table.h"

#include <QFile>
#include <QString>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/types.h>
#endif

bool processTableReadable() {
#ifdef Q_OS_LINUX
    return true;
#else
    return false;
#endif
}

bool processRunning(qint64 id) {
    QFile status(QStringLiteral("/proc/%1/stat").arg(id));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // The state follows the program's name, which is in parentheses and may hold any character.
    const QByteArray fields = status.readAll();
    const qsizetype nameEnd = fields.lastIndexOf(')');
    const char state = nameEnd >= 0 && nameEnd + 2 < fields.size() ? fields.at(nameEnd + 2) : 'X';
    return state != 'Z' && state != 'X';
}

void killProcess(qint64 id) {
#ifdef Q_OS_LINUX
    ::kill(pid_t(id), SIGKILL);
#else
    Q_UNUSED(id);
#endif
}
