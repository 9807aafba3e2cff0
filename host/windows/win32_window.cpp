/*
 * Creates a native window and routes its messages to a Win32Window object. Open passes the object
 * to CreateWindowExW; WindowProcedure picks it up at WM_NCCREATE, stores it in the window's user
 * data and fills handle, so later creation messages already reach HandleMessage. Teardown can
 * start from Open, the destructor or WM_DESTROY, and a null handle keeps it from destroying the
 * window twice. liveWindowCount counts objects, not native windows, and decides when the shared
 * window class is unregistered.
 */
#include "win32_window.h"

#include "window_class_registration.h"
#include "window_cloak.h"
#include "window_theme.h"

#include "ravlo_engine/engine.h"

#include <algorithm>

namespace {

// Window objects in existence; the last one gone unregisters the class.
int liveWindowCount = 0;

constexpr double logicalDpi = 96.0;

int Scale(int logical, double factor) {
    // Truncated toward zero: 10 at 125 % gives 12.
    return static_cast<int>(logical * factor);
}

} // namespace

Win32Window::Win32Window() {
    ++liveWindowCount;
}

Win32Window::~Win32Window() {
    // Counted down before Teardown, which unregisters the class at zero. From this destructor the
    // virtual BeforeDestroy reaches this class's own version, so a derived class must release its
    // resources in its own destructor.
    --liveWindowCount;
    Teardown();
}

bool Win32Window::Open(const std::wstring &title, const Point &origin, const Size &size) {
    // An object can be opened again; its previous window goes first.
    Teardown();
    const wchar_t *className = WindowClassRegistration::Instance().ClassName();

    HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    // At 144 DPI the factor is 1.5, so a logical width of 1280 becomes 1920 pixels.
    const double factor = engine::monitorDpi(monitor) / logicalDpi;

    HWND window =
        CreateWindowExW(0, className, title.c_str(), WS_OVERLAPPEDWINDOW, Scale(origin.x, factor),
                        Scale(origin.y, factor), Scale(size.width, factor), Scale(size.height, factor),
                        nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    // Done before AfterCreate, which may already show the window.
    ApplySystemTheme(window);
    return AfterCreate();
}

bool Win32Window::ShowCloaked() {
    // Cloaked before it is shown, or the user would see it for a moment.
    if (!SetCloaked(handle, true))
        return false;
    cloaked = true;
    ShowWindow(handle, SW_SHOWNORMAL);
    return true;
}

bool Win32Window::ShowNormal() {
    // A cloaked window counts as visible, so after ShowCloaked this is true.
    const bool wasVisible = ShowWindow(handle, SW_SHOWNORMAL) != FALSE;
    if (cloaked) {
        SetCloaked(handle, false);
        cloaked = false;
    }
    return wasVisible;
}

void Win32Window::Teardown() {
    // This can run with no window yet (from Open) and twice for one window, since DestroyWindow
    // sends WM_DESTROY, which calls Teardown again. Overrides must tolerate both.
    BeforeDestroy();
    if (handle) {
        DestroyWindow(handle);
        handle = nullptr;
    }
    if (liveWindowCount == 0)
        WindowClassRegistration::Instance().Unregister();
}

void Win32Window::SetMinimumContentSize(const Size &size) {
    minimumContentSize = size;
}

void Win32Window::LimitTrackSize(HWND window, MINMAXINFO &limits) const {
    if (minimumContentSize.width <= 0 && minimumContentSize.height <= 0)
        return;
    // The limit is on the whole window: the client area plus the frame, at the
    // DPI of the monitor the window is on.
    const double factor =
        engine::monitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)) / logicalDpi;
    // At 150 % a minimum of 480 x 560 becomes a client area of 720 x 840. AdjustWindowRectEx then
    // moves left and top below zero, so the window's size is the difference of the edges.
    RECT frame{0, 0, Scale(minimumContentSize.width, factor), Scale(minimumContentSize.height, factor)};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    // The larger value wins, so the system's own minimum is kept.
    limits.ptMinTrackSize.x = std::max<LONG>(limits.ptMinTrackSize.x, frame.right - frame.left);
    limits.ptMinTrackSize.y = std::max<LONG>(limits.ptMinTrackSize.y, frame.bottom - frame.top);
}

void Win32Window::SetQuitWhenClosed(bool quit) {
    quitWhenClosed = quit;
}

HWND Win32Window::Handle() const {
    return handle;
}

RECT Win32Window::ClientRect() const {
    RECT frame{};
    GetClientRect(handle, &frame);
    return frame;
}

void Win32Window::EmbedChild(HWND content) {
    childContent = content;
    SetParent(content, handle);
    // WM_SIZE handles later changes; the present size has to be applied here.
    const RECT frame = ClientRect();
    MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    SetFocus(content);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
    case WM_DESTROY:
        // Cleared first so that Teardown does not destroy the window twice.
        handle = nullptr;
        Teardown();
        // The child went with this window; its handle may be reused.
        childContent = nullptr;
        if (quitWhenClosed)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        // Windows suggests a rectangle for the new DPI; applying it brings a WM_SIZE, which
        // resizes the child.
        const auto *suggested = reinterpret_cast<const RECT *>(lparam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE: {
        const RECT frame = ClientRect();
        if (childContent)
            MoveWindow(childContent, frame.left, frame.top, frame.right - frame.left,
                       frame.bottom - frame.top, TRUE);
        return 0;
    }
    case WM_GETMINMAXINFO:
        LimitTrackSize(window, *reinterpret_cast<MINMAXINFO *>(lparam));
        return 0;
    case WM_ACTIVATE:
        if (childContent)
            SetFocus(childContent);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplySystemTheme(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

bool Win32Window::AfterCreate() {
    return true;
}

void Win32Window::BeforeDestroy() {}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lparam);
        auto *owner = static_cast<Win32Window *>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
        // The scaling has to be enabled while WM_NCCREATE is being handled.
        TryNonClientDpiScaling(window);
        owner->handle = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto *owner = reinterpret_cast<Win32Window *>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return owner->HandleMessage(window, message, wparam, lparam);
    // Messages that arrive before WM_NCCREATE.
    return DefWindowProcW(window, message, wparam, lparam);
}

void TryNonClientDpiScaling(HWND window) {
    // Windows 10 1607 and later; looked up at run time so older systems still start.
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32)
        return;
    using EnableNonClientDpiScalingFunction = BOOL(WINAPI *)(HWND);
    const auto enableNonClientDpiScaling = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void *>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enableNonClientDpiScaling)
        enableNonClientDpiScaling(window);
    // Gives back the reference LoadLibraryW took; the program's own imports keep the library
    // loaded.
    FreeLibrary(user32);
}
