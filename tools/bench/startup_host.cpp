// The app started the way the Linux host starts it, through the engine's
// interface with the host's own start settings, with the moments of its
// start-up noted on the monotonic clock: main() entered, the engine starting
// to load "app.so" and done loading it, the view controller made, the
// engine's first frame, and the sign-in window's first frame on screen. Once
// the window has been shown for a moment, its resident memory is read and the
// window closed; the report is one JSON line.
#include "bench_measures.h"
#include "engine_project.h"

#include "ravlo_engine/engine.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <string_view>

namespace {

// The same settling time as the baseline's measurement.
constexpr std::chrono::milliseconds settleTime{1000};

std::atomic<std::int64_t> appLoadStarted{0};
std::atomic<std::int64_t> appLoadEnded{0};

struct StartupMoments {
    engine::View *view = nullptr;
    std::int64_t firstFrame = 0;
    std::atomic<std::int64_t> onScreen{0};
    std::int64_t resident = 0;
};

QQuickWindow *applicationWindow() {
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quickWindow = qobject_cast<QQuickWindow *>(window))
            return quickWindow;
    }
    return nullptr;
}

// Called by the engine after its first frame, where the host shows the view.
void showAndWatchTheScreen(void *data) {
    auto *moments = static_cast<StartupMoments *>(data);
    moments->firstFrame = BenchMeasures::monotonicNanoseconds();
    QQuickWindow *window = applicationWindow();
    if (window) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [moments, window] {
                std::int64_t unset = 0;
                if (!moments->onScreen.compare_exchange_strong(unset, BenchMeasures::monotonicNanoseconds()))
                    return;
                QMetaObject::invokeMethod(
                    window,
                    [moments, window] {
                        QTimer::singleShot(settleTime, window, [moments, window] {
                            moments->resident = BenchMeasures::residentKibibytes();
                            window->close();
                        });
                    },
                    Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }
    engine::showViewWindow(moments->view);
}

} // namespace

// The engine loads the application with dlopen; this definition in the
// program comes first in symbol lookup, notes when "app.so" is loaded and
// passes every call on to the C library's.
extern "C" void *dlopen(const char *file, int mode) {
    using Dlopen = void *(*)(const char *, int);
    static const auto systemDlopen = reinterpret_cast<Dlopen>(dlsym(RTLD_NEXT, "dlopen"));
    const bool application = file && std::string_view(file).ends_with("/app.so");
    if (application)
        appLoadStarted = BenchMeasures::monotonicNanoseconds();
    void *handle = systemDlopen(file, mode);
    if (application)
        appLoadEnded = BenchMeasures::monotonicNanoseconds();
    return handle;
}

int main(int argc, char **argv) {
    const std::int64_t mainEntered = BenchMeasures::monotonicNanoseconds();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    engine::ViewController *controller =
        engine::createViewController(1280, 720, projectForDataFolder(arguments));
    const std::int64_t controllerMade = BenchMeasures::monotonicNanoseconds();
    engine::Engine *engine = engine::controllerEngine(controller);
    StartupMoments moments;
    moments.view = engine::controllerView(controller);
    if (!engine || !moments.view) {
        engine::destroyViewController(controller);
        return 1;
    }
    engine::setNextFrameCallback(engine, showAndWatchTheScreen, &moments);
    engine::forceRedraw(controller);
    engine::runUntilViewClosed(controller);
    engine::destroyViewController(controller);

    BenchMeasures::printReport({
        {QStringLiteral("program"), QStringLiteral("app")},
        {QStringLiteral("mainEntered"), qint64(mainEntered)},
        {QStringLiteral("appLoadStarted"), qint64(appLoadStarted.load())},
        {QStringLiteral("appLoadEnded"), qint64(appLoadEnded.load())},
        {QStringLiteral("controllerMade"), qint64(controllerMade)},
        {QStringLiteral("firstFrame"), qint64(moments.firstFrame)},
        {QStringLiteral("onScreen"), qint64(moments.onScreen.load())},
        {QStringLiteral("residentKib"), qint64(moments.resident)},
    });
    return moments.onScreen.load() != 0 && moments.resident != 0 ? 0 : 1;
}
