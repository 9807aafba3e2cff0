#include "window_cloak.h"

#include <dwmapi.h>

bool SetCloaked(HWND window, bool cloaked) {
    // Without desktop composition nothing cloaks the window, even where the
    // call reports success (Wine): it would simply be shown.
    BOOL composed = FALSE;
    if (cloaked && (FAILED(DwmIsCompositionEnabled(&composed)) || !composed))
        return false;
    const BOOL value = cloaked ? TRUE : FALSE;
    return SUCCEEDED(DwmSetWindowAttribute(window, DWMWA_CLOAK, &value, sizeof(value)));
}
