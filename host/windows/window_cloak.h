#pragma once

#include <windows.h>

// Asks the desktop window manager to keep the window off the screen while it
// is shown (cloaked), or to put it on the screen again. A cloaked window is
// visible to the system: it and its children are painted and present their
// frames, the user just does not see them yet. False where the system cannot
// cloak windows (no desktop composition).
bool SetCloaked(HWND window, bool cloaked);
