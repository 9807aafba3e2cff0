#include "window_class_registration.h"

#include "resources/resource.h"
#include "win32_window.h"

namespace {

constexpr wchar_t className[] = L"RUNNER_WIN32_WINDOW";

} // namespace

WindowClassRegistration &WindowClassRegistration::Instance() {
    static auto *instance = new WindowClassRegistration;
    return *instance;
}

const wchar_t *WindowClassRegistration::ClassName() {
    if (!registered) {
        WNDCLASSW windowClass{};
        // The whole window is redrawn when its width or height changes.
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = WindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = className;
        // A failed registration shows up as a window that cannot be created.
        RegisterClassW(&windowClass);
        registered = true;
    }
    return className;
}

void WindowClassRegistration::Unregister() {
    UnregisterClassW(className, GetModuleHandleW(nullptr));
    registered = false;
}
