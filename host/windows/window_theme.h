#pragma once

#include <windows.h>

// Gives the window a dark or a light title bar, following the user's app
// theme; leaves it as it is when the theme setting cannot be read.
void ApplySystemTheme(HWND window);
