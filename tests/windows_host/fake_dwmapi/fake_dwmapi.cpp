// Stands in for the system's dwmapi.dll in the host tests and beside the view
// tests on Qt's Windows platform (Wine loads it from the program's folder with
// WINEDLLOVERRIDES=dwmapi=n). Wine cannot read the
// attributes back, nor does it cloak windows, so each attribute set is kept as
// a property of the window, where the tests look (see support/dwm_attributes.h).
#include "dwm_attributes.h"

namespace {

// DWM_E_COMPOSITIONDISABLED, what a system without desktop composition answers.
constexpr HRESULT compositionDisabled = static_cast<HRESULT>(0x80263001L);

HRESULT setFlag(HWND window, const wchar_t *property, LPCVOID value) {
    const BOOL on = *static_cast<const BOOL *>(value);
    SetPropW(window, property, reinterpret_cast<HANDLE>(on ? 2 : 1));
    return S_OK;
}

void recordCloak(bool cloaked) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(dwm_attributes::recordVariable, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const char *line = cloaked ? "cloaked\n" : "uncloaked\n";
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(lstrlenA(line)), &written, nullptr);
    CloseHandle(file);
}

bool cloakingRefused() {
    return GetEnvironmentVariableW(dwm_attributes::refuseCloakVariable, nullptr, 0) > 0;
}

} // namespace

// Composition is on, as on every Windows from 8 on, unless the test refuses cloaking.
extern "C" __declspec(dllexport) HRESULT WINAPI DwmIsCompositionEnabled(BOOL *enabled) {
    if (!enabled)
        return E_INVALIDARG;
    *enabled = cloakingRefused() ? FALSE : TRUE;
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    if (!IsWindow(window))
        return E_HANDLE;
    if (size != sizeof(BOOL) || !value) {
        SetPropW(window, dwm_attributes::unexpectedProperty, reinterpret_cast<HANDLE>(1));
        return E_INVALIDARG;
    }
    switch (attribute) {
    case dwm_attributes::useImmersiveDarkMode:
        return setFlag(window, dwm_attributes::darkModeProperty, value);
    case dwm_attributes::cloak:
        if (cloakingRefused())
            return compositionDisabled;
        recordCloak(*static_cast<const BOOL *>(value) != FALSE);
        return setFlag(window, dwm_attributes::cloakedProperty, value);
    default:
        SetPropW(window, dwm_attributes::unexpectedProperty, reinterpret_cast<HANDLE>(1));
        return E_INVALIDARG;
    }
}

// What Qt's Windows platform asks for its own windows. Without composition
// the frame's bounds are the window's rectangle, as Wine answers.
extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmGetWindowAttribute(HWND window, DWORD attribute, PVOID value, DWORD size) {
    constexpr DWORD extendedFrameBounds = 9;
    if (!IsWindow(window))
        return E_HANDLE;
    if (attribute != extendedFrameBounds)
        return E_NOTIMPL;
    if (size != sizeof(RECT) || !value)
        return E_INVALIDARG;
    return GetWindowRect(window, static_cast<RECT *>(value)) ? S_OK : E_FAIL;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DwmEnableBlurBehindWindow(HWND window, const void *) {
    return IsWindow(window) ? S_OK : E_HANDLE;
}
