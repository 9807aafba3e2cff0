// A program that ends in the middle of a router verification, as the app does
// when its window is closed then: it starts the verification on the netsh
// simulator's world (RAVLO_WIFI_SIM_STATE), quits its event loop as soon as
// the router profile has been added, and exits right after the loop without
// running any destructor. Arguments: the netsh program, the router SSID and
// the pass phrase. Exit code 0 once it has quit as planned.
#include "provision/provision_page_state.h"
#include "world_file.h"

#include <QGuiApplication>
#include <QTimer>

#include <chrono>
#include <cstdlib>

namespace {

bool profileStored(const QString &statePath, const QString &name) {
    QString error;
    const std::optional<World> world = WorldFile::load(statePath, error);
    return world && world->profileIndex(name) >= 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    const QString ssid = arguments.at(2);

    ProvisionDependencies dependencies;
    dependencies.wifi.netshProgram = arguments.at(1);
    dependencies.wifi.joinCheckInterval = std::chrono::milliseconds(200);
    // Never deleted: only the end of the event loop may clean up.
    auto *state = new ProvisionPageState(dependencies);
    state->start();
    state->setRouterSsid(ssid);
    state->setRouterPassword(arguments.at(3));
    state->verifyRouter();

    const QString statePath = qEnvironmentVariable(WorldFile::stateVariable);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (profileStored(statePath, ssid))
            QCoreApplication::quit();
    });
    watch.start(5);
    QTimer::singleShot(std::chrono::seconds(20), [] { QCoreApplication::exit(3); });

    const int code = QCoreApplication::exec();
    std::_Exit(code);
}
