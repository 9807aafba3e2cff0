#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Stands in for the program that opens Windows settings pages
// ("cmd /c start "" <page>"): a script that notes the page it was asked to
// open, so a test can see which pages the app opened.
class SettingsPageRecorder {
public:
    SettingsPageRecorder();

    // The program to give the Wi-Fi service in place of "cmd".
    QString program() const { return m_program; }
    // Pages opened so far, oldest first.
    QStringList openedPages() const;

private:
    QTemporaryDir m_directory;
    QString m_record;
    QString m_program;
};

// Whether programs this test process started are still running (Linux; false elsewhere).
bool childProcessesRunning();
