/*
 * Writes a small shell script into a temporary directory; every run of it appends its last
 * argument as one line to a record file, which openedPages() reads back. That file is the only
 * link between the script's process and the test, so a page shows up once the script has run.
 */
#include "settings_page_recorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

SettingsPageRecorder::SettingsPageRecorder()
    : m_record(m_directory.filePath(QStringLiteral("pages.txt")))
    , m_program(m_directory.filePath(QStringLiteral("open-page.sh"))) {
    QFile script(m_program);
    if (!script.open(QIODevice::WriteOnly))
        return;
    // The page is the last argument.
    script.write("#!/bin/sh\nfor last; do :; done\nprintf '%s\\n' \"$last\" >> \"" + m_record.toUtf8() +
                 "\"\n");
    script.close();
    // QFile creates files without execute permission, and the system would refuse to start the
    // script.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList SettingsPageRecorder::openedPages() const {
    QFile record(m_record);
    // The script's first run creates the record; until then the list is empty.
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool childProcessesRunning() {
#ifdef Q_OS_LINUX
    const QDir tasks(QStringLiteral("/proc/self/task"));
    // The kernel lists children under the thread that started them, so looking at one thread would
    // miss the others' programs.
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (children.open(QIODevice::ReadOnly) && !children.readAll().trimmed().isEmpty())
            return true;
    }
#endif
    return false;
}
