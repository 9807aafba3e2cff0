/*
 * Reads the user's app theme from the registry and passes it to the desktop window manager as the
 * dark title bar attribute.
 */
#include "window_theme.h"

#include <dwmapi.h>

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD useImmersiveDarkMode = 20;

constexpr wchar_t personalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t appsUseLightTheme[] = L"AppsUseLightTheme";

} // namespace

void ApplySystemTheme(HWND window) {
    DWORD lightTheme = 0;
    DWORD size = sizeof(lightTheme);
    // A value of another type than DWORD fails here too.
    if (RegGetValueW(HKEY_CURRENT_USER, personalizeKey, appsUseLightTheme, RRF_RT_REG_DWORD, nullptr,
                     &lightTheme, &size) != ERROR_SUCCESS)
        return;
    // 0 means dark, any other value light.
    const BOOL dark = lightTheme == 0;
    DwmSetWindowAttribute(window, useImmersiveDarkMode, &dark, sizeof(dark));
}
