#pragma once

#include <windows.h>

#include <optional>

// Where the stand-in dwmapi.dll keeps the window attributes the host sets.
namespace dwm_attributes {

constexpr DWORD useImmersiveDarkMode = 20;
constexpr DWORD cloak = 13;
// 1: light title bar, 2: dark; absent: never set.
constexpr wchar_t darkModeProperty[] = L"RavloTestDwmDarkMode";
// 1: not cloaked, 2: cloaked; absent: never set.
constexpr wchar_t cloakedProperty[] = L"RavloTestDwmCloaked";
// Set in the environment (any value): desktop composition is off and
// cloaking is refused, as on Wine or a system without composition.
constexpr wchar_t refuseCloakVariable[] = L"RAVLO_TEST_DWM_REFUSE_CLOAK";
// Names a file (any program's): each cloaking and uncloaking is appended to
// it as a line, "cloaked" or "uncloaked", so a test can see where they come
// among the other events it records there.
constexpr wchar_t recordVariable[] = L"RAVLO_TEST_DWM_RECORD";
// Present when an attribute other than the dark mode (or of another size) was set.
constexpr wchar_t unexpectedProperty[] = L"RavloTestDwmUnexpected";

// The dark-mode attribute last set on the window, if any.
inline std::optional<bool> darkMode(HWND window) {
    switch (reinterpret_cast<INT_PTR>(GetPropW(window, darkModeProperty))) {
    case 1:
        return false;
    case 2:
        return true;
    default:
        return std::nullopt;
    }
}

// Whether the window is cloaked now (never cloaked counts as not).
inline bool cloaked(HWND window) {
    return reinterpret_cast<INT_PTR>(GetPropW(window, cloakedProperty)) == 2;
}

// Whether the window was ever cloaked or uncloaked.
inline bool cloakEverSet(HWND window) {
    return GetPropW(window, cloakedProperty) != nullptr;
}

inline bool unexpectedAttributeSet(HWND window) {
    return GetPropW(window, unexpectedProperty) != nullptr;
}

} // namespace dwm_attributes
