#include "host_window.h"

namespace {

// Posted once the application has closed; the window is destroyed when it comes.
constexpr UINT destroyAfterCloseMessage = WM_APP + 1;

void ShowOnFirstFrame(void *window) {
    static_cast<HostWindow *>(window)->ShowNormal();
}

} // namespace

void HostWindow::CloseAccepted(void *window) {
    const HWND handle = static_cast<HostWindow *>(window)->Handle();
    if (!handle)
        return;
    // Off the screen before the application's screens end: their clean-ups may wait for netsh.
    ShowWindow(handle, SW_HIDE);
    PostMessageW(handle, destroyAfterCloseMessage, 0, 0);
}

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
    engine::setCloseCallback(viewEngine, CloseAccepted, this);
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
    // The application decides; the window goes once it has closed (CloseAccepted).
    if (message == WM_CLOSE && viewController && engine::requestClose(viewController.get()))
        return 0;
    if (message == destroyAfterCloseMessage) {
        DestroyWindow(window);
        return 0;
    }
    if (message == WM_FONTCHANGE && viewController)
        engine::reloadSystemFonts(engine::controllerEngine(viewController.get()));
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}
