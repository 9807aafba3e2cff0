// The Linux host: the view is shown once its first frame is ready, and the
// program ends with the window.
#include "engine_project.h"

#include "ravlo_engine/engine.h"

namespace {

constexpr int initialWidth = 1280;
constexpr int initialHeight = 720;

void showWhenFirstFrameIsReady(void *view) {
    engine::showViewWindow(static_cast<engine::View *>(view));
}

} // namespace

int main(int argc, char **argv) {
    // Linux passes arguments as the bytes typed, which are UTF-8 here.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    engine::ViewController *controller =
        engine::createViewController(initialWidth, initialHeight, projectForDataFolder(arguments));

    engine::Engine *engine = engine::controllerEngine(controller);
    engine::View *view = engine::controllerView(controller);
    if (!engine || !view) {
        engine::destroyViewController(controller);
        return 1;
    }
    engine::setNextFrameCallback(engine, showWhenFirstFrameIsReady, view);
    engine::forceRedraw(controller);
    engine::runUntilViewClosed(controller);
    engine::destroyViewController(controller);
    return 0;
}
