// Entry point of the demo build's application library: the same application,
// pointed at a simulated world before it starts. Only this library reads the
// world's description; the product's app.so has no such road.
#include "demo_world_settings.h"
#include "provision/provision_page_state.h"
#include "shell/app_entry.h"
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

extern "C" Q_DECL_EXPORT int app_main(int argc, const char *const *argv) {
    Q_UNUSED(argc);
    Q_UNUSED(argv);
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
    ProvisionDependencies::appDefaults().journalPath =
        QFileInfo(descriptionPath).absoluteDir().filePath(QStringLiteral("journal.jsonl"));
    return startApplication();
}
