// A program that verifies one router through the Wi-Fi layer and then ends,
// for the tests that kill it in the middle of the join and start again.
// Arguments: the netsh program, the record of what joins leave behind, the
// folder for profile documents, the SSID and the pass phrase. Exits with 0
// once the verification has ended, 1 when it failed with an error.
#include "wifi/wifi_windows_service.h"

#include <QCoreApplication>
#include <QStringList>

#include <exception>

namespace {

QCoro::Task<> verifyAndQuit(WifiWindowsService service, QString ssid, QString password) {
    try {
        co_await service.verifyRouter(ssid, password, LogCallback());
    } catch (const std::exception &) {
        QCoreApplication::exit(1);
        co_return;
    }
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 6)
        return 2;
    WifiWindowsService::Options options;
    options.netshProgram = arguments.at(1);
    options.leftBehindRecordPath = arguments.at(2);
    options.temporaryDirectory = arguments.at(3);
    options.joinCheckInterval = std::chrono::milliseconds(10);
    verifyAndQuit(WifiWindowsService(options), arguments.at(4), arguments.at(5));
    return application.exec();
}
