// Stands in for the system's dwmapi.dll in the host tests (Wine loads it from
// the program's folder with WINEDLLOVERRIDES=dwmapi=n). Wine cannot read the
// attributes back, so each one set is kept as a property of the window, where
// the tests look (see support/dwm_attributes.h).
#include "dwm_attributes.h"

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    if (!IsWindow(window))
        return E_HANDLE;
    if (attribute != dwm_attributes::useImmersiveDarkMode || size != sizeof(BOOL) || !value) {
        SetPropW(window, dwm_attributes::unexpectedProperty, reinterpret_cast<HANDLE>(1));
        return E_INVALIDARG;
    }
    const BOOL dark = *static_cast<const BOOL *>(value);
    SetPropW(window, dwm_attributes::darkModeProperty, reinterpret_cast<HANDLE>(dark ? 2 : 1));
    return S_OK;
}
