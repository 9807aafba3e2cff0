#include "host_window.h"

namespace {

void ShowOnFirstFrame(void *window) {
    static_cast<HostWindow *>(window)->ShowNormal();
}

} // namespace

void HostWindow::ViewControllerDeleter::operator()(engine::ViewController *controller) const {
    engine::destroyViewController(controller);
}

HostWindow::HostWindow(const engine::EngineProject &project)
    : project(project) {}

HostWindow::~HostWindow() {
    viewController.reset();
}

bool HostWindow::AfterCreate() {
    if (!Win32Window::AfterCreate())
        return false;

    const RECT frame = ClientRect();
    viewController.reset(
        engine::createViewController(frame.right - frame.left, frame.bottom - frame.top, project));
    engine::Engine *viewEngine = engine::controllerEngine(viewController.get());
    engine::View *view = engine::controllerView(viewController.get());
    // The engine has already written why; the window stays hidden.
    if (!viewEngine || !view)
        return false;

    EmbedChild(static_cast<HWND>(engine::viewNativeWindow(view)));
    // The user never sees the window before the application is drawn. Shown
    // cloaked, the view presents its first frame into its own window, as
    // every later one; where windows cannot be cloaked the window stays
    // hidden and the engine draws that frame while it is.
    engine::setNextFrameCallback(viewEngine, ShowOnFirstFrame, this);
    ShowCloaked();
    engine::forceRedraw(viewController.get());
    return true;
}

void HostWindow::BeforeDestroy() {
    viewController.reset();
    Win32Window::BeforeDestroy();
}

LRESULT HostWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    if (viewController) {
        engine::MessageResult result = 0;
        if (engine::handleTopLevelMessage(viewController.get(), window, message, wparam, lparam, &result))
            return result;
    }
    if (message == WM_FONTCHANGE && viewController)
        engine::reloadSystemFonts(engine::controllerEngine(viewController.get()));
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}
