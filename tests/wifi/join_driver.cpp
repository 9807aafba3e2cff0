// A program that verifies one router through the Wi-Fi layer and then ends,
// for the tests that kill it in the middle of the join and start again.
// Arguments: the netsh program, the record of what joins leave behind, the
// folder for profile documents, the SSID and the pass phrase. Exits with 0
// once the verification has ended, 1 when it failed with an error. With a
// last argument "stay" it joins the router as for the claims instead and
// stays there until it is killed.
#include "wifi/router_stay.h"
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

// The stay is kept for good: only a kill ends the program.
QCoro::Task<> stayForGood(WifiWindowsService service, QString ssid, QString password) {
    static std::shared_ptr<RouterStay> kept;
    try {
        kept = co_await service.stayOnRouter(ssid, password, LogCallback());
    } catch (const std::exception &) {
        QCoreApplication::exit(1);
    }
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool stay = arguments.size() == 7 && arguments.at(6) == QStringLiteral("stay");
    if (arguments.size() != 6 && !stay)
        return 2;
    WifiWindowsService::Options options;
    options.netshProgram = arguments.at(1);
    options.leftBehindRecordPath = arguments.at(2);
    options.temporaryDirectory = arguments.at(3);
    options.joinCheckInterval = std::chrono::milliseconds(10);
    if (stay)
        stayForGood(WifiWindowsService(options), arguments.at(4), arguments.at(5));
    else
        verifyAndQuit(WifiWindowsService(options), arguments.at(4), arguments.at(5));
    return application.exec();
}
