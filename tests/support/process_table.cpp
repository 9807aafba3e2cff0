/*
 * Tells by process id whether a process still runs, and ends one by force, through process handles
 * on Windows and through /proc and signals elsewhere.
 */
#include "process_table.h"

#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <csignal>
#include <sys/types.h>
#endif

bool processTableReadable() {
#if defined(Q_OS_LINUX) || defined(Q_OS_WIN)
    return true;
#else
    return false;
#endif
}

#ifdef Q_OS_WIN

bool processRunning(qint64 id) {
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(id));
    if (!process)
        return false;
    // The handle is signalled once the process has ended, so a zero wait that times out means it
    // still runs.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

void killProcess(qint64 id) {
    if (const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, DWORD(id))) {
        TerminateProcess(process, 1);
        CloseHandle(process);
    }
}

#else

bool processRunning(qint64 id) {
    QFile status(QStringLiteral("/proc/%1/stat").arg(id));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // The state follows the program's name, which is in parentheses and may hold any character.
    const QByteArray fields = status.readAll();
    // The last parenthesis ends the name even if the name holds one: in "7 (a) b) S 1" the state
    // is the S two characters after it. Text cut short counts as ended.
    const qsizetype nameEnd = fields.lastIndexOf(')');
    const char state = nameEnd >= 0 && nameEnd + 2 < fields.size() ? fields.at(nameEnd + 2) : 'X';
    return state != 'Z' && state != 'X';
}

void killProcess(qint64 id) {
    ::kill(pid_t(id), SIGKILL);
}

#endif
