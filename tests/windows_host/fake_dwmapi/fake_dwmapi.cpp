// Stands in for the system's dwmapi.dll in the host tests (Wine loads it from
// the program's folder with WINEDLLOVERRIDES=dwmapi=n). Wine cannot read the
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
        return setFlag(window, dwm_attributes::cloakedProperty, value);
    default:
        SetPropW(window, dwm_attributes::unexpectedProperty, reinterpret_cast<HANDLE>(1));
        return E_INVALIDARG;
    }
}
