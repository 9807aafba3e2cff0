#pragma once

#include <windows.h>

#include <optional>

// Where the stand-in dwmapi.dll keeps the window attributes the host sets.
namespace dwm_attributes {

constexpr DWORD useImmersiveDarkMode = 20;
// 1: light title bar, 2: dark; absent: never set.
constexpr wchar_t darkModeProperty[] = L"RavloTestDwmDarkMode";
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

inline bool unexpectedAttributeSet(HWND window) {
    return GetPropW(window, unexpectedProperty) != nullptr;
}

} // namespace dwm_attributes
