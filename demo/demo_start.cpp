#include "demo_start.h"

#include "demo_world_settings.h"
#include "provision/provision_page_state.h"
#include "shell/application_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtDebug>

namespace {

const char *const worldVariable = "RAVLO_DEMO_WORLD";

// Beside the demo's host program; it says which settings page Windows would open.
QString settingsPageOpener() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("open-settings-page"));
}

} // namespace

int startDemoApplication() {
    const QString descriptionPath = qEnvironmentVariable(worldVariable);
    if (descriptionPath.isEmpty()) {
        qWarning().noquote() << "demo: set" << worldVariable
                             << "to the world description of a running ravlo-sim-world (scripts/run does)";
        return 1;
    }
    QString error;
    const std::optional<DemoWorldSettings> world = DemoWorldSettings::read(descriptionPath, error);
    if (!world) {
        qWarning().noquote() << "demo:" << error;
        return 1;
    }
    world->apply(settingsPageOpener());
    // The demo's provisionings are kept with the world, apart from the product's journal.
    const QDir worldFolder = QFileInfo(descriptionPath).absoluteDir();
    ProvisionDependencies::appDefaults().journalPath = worldFolder.filePath(QStringLiteral("journal.jsonl"));
    // So is the record of what its joins leave behind: its profiles are the simulated PC's.
    ProvisionDependencies::appDefaults().wifi.leftBehindRecordPath =
        worldFolder.filePath(QStringLiteral("left_behind.json"));
    return startApplication();
}
