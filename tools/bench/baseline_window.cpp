// The benchmark's baseline: a bare Qt Quick window of the app's size showing
// one line of Arabic text. It reports, on the monotonic clock, when main()
// began and when its first frame was on screen, and its resident memory once
// it has been shown for a moment; then it closes.
#include "bench_measures.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <chrono>

namespace {

// The same settling time as the app's measurement.
constexpr std::chrono::milliseconds settleTime{1000};

const char *const windowQml = R"(
import QtQuick

Window {
    width: 1280
    height: 720
    visible: false
    title: "baseline"

    Text {
        anchors.centerIn: parent
        text: "تسجيل الدخول إلى حساب Ravlo"
        font.pixelSize: 20
    }
}
)";

} // namespace

int main(int argc, char **argv) {
    const std::int64_t mainEntered = BenchMeasures::monotonicNanoseconds();
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArray(windowQml));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;

    std::atomic<std::int64_t> onScreen{0};
    std::int64_t resident = 0;
    // The threaded render loop swaps on its own thread: note the moment there,
    // measure and close on the UI thread.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [&onScreen, &resident, window] {
            std::int64_t unset = 0;
            if (!onScreen.compare_exchange_strong(unset, BenchMeasures::monotonicNanoseconds()))
                return;
            QMetaObject::invokeMethod(
                window,
                [&resident, window] {
                    QTimer::singleShot(settleTime, window, [&resident, window] {
                        resident = BenchMeasures::residentKibibytes();
                        window->close();
                    });
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    window->show();
    application.exec();

    BenchMeasures::printReport({
        {QStringLiteral("program"), QStringLiteral("baseline")},
        {QStringLiteral("mainEntered"), qint64(mainEntered)},
        {QStringLiteral("onScreen"), qint64(onScreen.load())},
        {QStringLiteral("residentKib"), qint64(resident)},
    });
    return onScreen.load() != 0 && resident != 0 ? 0 : 1;
}
