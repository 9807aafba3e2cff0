#include "ravlo_engine/engine.h"

#include "application_library.h"
#include "diagnostic_line.h"
#include "first_frame.h"
#include "view_embedding.h"

#include <QCloseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickStyle>
#include <QQuickWindow>
#include <qpa/qplatformfontdatabase.h>

#include <cstdio>
#include <iostream>
#include <memory>

namespace engine {

struct Engine {
    QPointer<QQuickWindow> window;
    QString assetDirectory;
    std::unique_ptr<FirstFrame> nextFrame;
    ViewEmbedding *embedding = nullptr; // owned by the view
    FrameCallback closed = nullptr;
    void *closedUserData = nullptr;
    bool stopping = false; // the controller is being destroyed
};

struct View {
    std::unique_ptr<ViewEmbedding> embedding;
};

struct ViewController {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<View> view;
};

namespace {

// The one Qt application object of the process, made on first use.
void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char programName[] = "ravlo";
    static char *argv[] = {programName, nullptr};
    // The look is the application's own on every platform, never the native style.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    new QGuiApplication(argc, argv);
}

void loadAssetFonts(const QString &directory) {
    if (directory.isEmpty())
        return;
    QDirIterator fonts(directory, {QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
}

// What a controller without engine and view leaves on standard error.
void reportFailure(const QString &reason) {
    writeDiagnosticLine(reason);
    writeDiagnosticLine(QStringLiteral("Failed to create view controller."));
}

} // namespace

ViewController *createViewController(int width, int height, const EngineProject &project) {
    ensureApplication();
    auto *controller = new ViewController;

    auto engine = std::make_unique<Engine>();
    engine->assetDirectory = resolveProjectPath(project.assetDirectory);
    loadAssetFonts(engine->assetDirectory);

    QString failure;
    engine->window = startApplication(project, &failure);
    if (!engine->window) {
        reportFailure(failure);
        return controller;
    }

    auto view = std::make_unique<View>();
    view->embedding = std::make_unique<ViewEmbedding>(engine->window, width, height);
    if (!view->embedding->nativeWindow()) {
        // A controller without a view: the host must not show an empty window.
        view.reset();
        delete engine->window.data();
        reportFailure(QStringLiteral("the view's window could not be created"));
        return controller;
    }
    ViewEmbedding *embedding = view->embedding.get();
    engine->nextFrame =
        std::make_unique<FirstFrame>(engine->window, [embedding] { return embedding->exposeWhileHidden(); });
    engine->embedding = embedding;
    controller->engine = std::move(engine);
    controller->view = std::move(view);
    return controller;
}

Engine *controllerEngine(ViewController *controller) {
    return controller ? controller->engine.get() : nullptr;
}

View *controllerView(ViewController *controller) {
    return controller ? controller->view.get() : nullptr;
}

void destroyViewController(ViewController *controller) {
    if (!controller)
        return;
    if (controller->engine) {
        controller->engine->stopping = true;
        controller->engine->nextFrame.reset();
        controller->view.reset();
        delete controller->engine->window.data();
    }
    delete controller;
}

void forceRedraw(ViewController *controller) {
    if (controller && controller->engine)
        controller->engine->nextFrame->requestFrame();
}

NativeWindow viewNativeWindow(View *view) {
    return view ? view->embedding->nativeWindow() : nullptr;
}

bool handleTopLevelMessage(ViewController *, NativeWindow, WindowMessage, MessageWParam, MessageLParam,
                           MessageResult *) {
    // Every message of the host's loop is a chance to free what the
    // application deleted later; the engine handles none of them itself.
    ViewEmbedding::freeDeferredDeletes();
    return false;
}

void reloadSystemFonts(Engine *engine) {
    if (!engine)
        return;
    // Qt reads the installed fonts again on their next use and registers the
    // application's own fonts (its resources' and the asset folder's) anew:
    // removing those would leave the screens without their icon font.
    QPlatformFontDatabase::repopulateFontDatabase();
    // Read now, while the change is handled, not in the middle of the next frame.
    QFontDatabase::families();
    // Re-setting the application font makes every item re-resolve its font.
    QGuiApplication::setFont(QGuiApplication::font());
}

void setNextFrameCallback(Engine *engine, FrameCallback callback, void *userData) {
    if (!engine || !engine->nextFrame)
        return;
    ViewEmbedding *embedding = engine->embedding;
    engine->nextFrame->setCallback([callback, userData, embedding] {
        callback(userData);
        embedding->afterFirstFrameCallback();
    });
}

bool requestClose(ViewController *controller) {
    if (!controller || !controller->engine || !controller->engine->window)
        return false;
    // The event the close button of a top-level window sends (QWindow::close()
    // leaves an embedded window alone): the application's handler decides;
    // accepted, the window hides, which runs the close callback.
    QCloseEvent event;
    QCoreApplication::sendEvent(controller->engine->window, &event);
    return true;
}

void setCloseCallback(Engine *engine, FrameCallback callback, void *userData) {
    if (!engine || !engine->window)
        return;
    const bool connected = engine->closed != nullptr;
    engine->closed = callback;
    engine->closedUserData = userData;
    if (connected)
        return;
    QObject::connect(engine->window, &QWindow::visibleChanged, engine->window, [engine](bool visible) {
        if (!visible && !engine->stopping && engine->closed)
            engine->closed(engine->closedUserData);
    });
}

void resyncOutputStreams() {
    // Qt's messages go to the process's standard error from now on, which the
    // host has just pointed at a console.
    qputenv("QT_FORCE_STDERR_LOGGING", "1");
    std::ios::sync_with_stdio(true);
    std::clearerr(stdout);
    std::clearerr(stderr);
}

void showViewWindow(View *view) {
    if (view && view->embedding)
        view->embedding->showTopLevel();
}

int runUntilViewClosed(ViewController *controller) {
    if (!controller || !controller->engine)
        return 1;
    QGuiApplication::setQuitOnLastWindowClosed(true);
    return QGuiApplication::exec();
}

} // namespace engine
