#include "win32_helpers.h"

namespace win32_helpers {

namespace {

constexpr wchar_t personalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t appsUseLightTheme[] = L"AppsUseLightTheme";

void dispatchQueued() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

// Dispatches, then tests, then looks at the clock, so even a timeout of 0 gives one round of
// messages and one test.
bool pumpMessagesUntil(const std::function<bool()> &condition, DWORD timeoutMilliseconds) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMilliseconds;
    while (true) {
        dispatchQueued();
        if (condition())
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        // Wakes when input arrives or after 10 ms, so a condition that changes without any message
        // is still noticed.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void pumpPendingMessages() {
    dispatchQueued();
}

RECT windowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

RECT rectInParent(HWND child) {
    RECT rect = windowRect(child);
    // Treats the RECT as two POINTs, its corners; the null source window means screen coordinates.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

RECT clientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

bool windowClassRegistered(const wchar_t *name, WNDCLASSEXW *found) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    const bool registered = GetClassInfoExW(GetModuleHandleW(nullptr), name, &windowClass) != FALSE;
    if (found)
        *found = windowClass;
    return registered;
}

HWND createLooseChild() {
    // A WS_CHILD window cannot be created without a parent. This one is created once, shared by
    // later calls and never shown, so its children stay off the screen despite WS_VISIBLE.
    static HWND parking = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                          GetModuleHandleW(nullptr), nullptr);
    return CreateWindowExW(0, L"STATIC", L"content", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parking, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

FocusRoundTrip takeFocusAwayAndBack(HWND window, HWND focused) {
    HWND other = CreateWindowExW(0, L"EDIT", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    SetActiveWindow(other);
    SetFocus(other);
    pumpPendingMessages();
    FocusRoundTrip trip;
    trip.lostToTheOther = GetFocus() != focused;

    SetForegroundWindow(window);
    SetActiveWindow(window);
    trip.cameBack = pumpMessagesUntil([&] { return GetFocus() == focused; }, 2000);
    trip.windowActiveAgain = GetActiveWindow() == window;
    DestroyWindow(other);
    return trip;
}

void setAppsUseLightTheme(std::optional<DWORD> value) {
    if (value)
        RegSetKeyValueW(HKEY_CURRENT_USER, personalizeKey, appsUseLightTheme, REG_DWORD, &*value,
                        sizeof(DWORD));
    else
        RegDeleteKeyValueW(HKEY_CURRENT_USER, personalizeKey, appsUseLightTheme);
}

void setAppsUseLightThemeText(const std::wstring &text) {
    // The size is in bytes and includes the terminator: "dark" takes (4 + 1) * 2 = 10.
    RegSetKeyValueW(HKEY_CURRENT_USER, personalizeKey, appsUseLightTheme, REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

std::string utf8(const std::wstring &text) {
    // WideCharToMultiByte rejects a length of 0, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr,
                        nullptr);
    return result;
}

} // namespace win32_helpers

// This and the stream operator are in the global namespace, like RECT itself, so the CHECK_EQUAL
// template can find them through its arguments.
bool operator==(const RECT &left, const RECT &right) {
    return left.left == right.left && left.top == right.top && left.right == right.right &&
           left.bottom == right.bottom;
}

std::ostream &operator<<(std::ostream &stream, const RECT &rect) {
    return stream << "(" << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom
                  << ")";
}
