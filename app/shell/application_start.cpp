#include "application_start.h"

#include "journal/provision_journal.h"
#include "provision/provision_page_state.h"
#include "shell/root_loader.h"
#include "wifi/left_behind_cleanup.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtDebug>

#include <utility>

namespace {

// The engine lives for the rest of the process. It is not a child of the
// application object: children are deleted after QGuiApplication has torn
// down its fonts, which the windows still use while they close. It goes when
// the event loop quits; if the loop never ran, with the process.
QQmlEngine *sharedEngine() {
    static QQmlEngine *engine = nullptr;
    if (!engine) {
        engine = new QQmlEngine;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, engine,
                         [] { delete std::exchange(engine, nullptr); });
    }
    return engine;
}

// The journal goes to the user's application-data folder, named after the
// product rather than after whichever host program loaded the library. An
// entry point that chose another place keeps it.
void placeJournal() {
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Ravlo"));
    QCoreApplication::setApplicationName(QStringLiteral("Provisioner"));
    QString &journalPath = ProvisionDependencies::appDefaults().journalPath;
    if (journalPath.isEmpty())
        journalPath = ProvisionJournal::defaultPath();
}

// What the Wi-Fi joins are about to leave is recorded beside the journal; what
// an earlier run that died left there is undone now, in the background.
void cleanUpWhatEarlierRunsLeft() {
    WifiWindowsService::Options &wifi = ProvisionDependencies::appDefaults().wifi;
    if (wifi.leftBehindRecordPath.isEmpty())
        wifi.leftBehindRecordPath = LeftBehindRecord::defaultPath();
    startCleaningUpLeftBehind(wifi);
}

} // namespace

int startApplication() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        qWarning() << "app_main: no QGuiApplication exists";
        return 1;
    }
    placeJournal();
    cleanUpWhatEarlierRunsLeft();
    return loadRootWindow(*sharedEngine()) ? 0 : 1;
}
