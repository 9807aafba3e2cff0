#pragma once

// Helpers the Win32 host tests share: running the message loop for a while,
// window geometry, and the user's app theme setting in the registry.

#include <windows.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace win32_helpers {

// Dispatches this thread's messages until the condition holds or the time is
// up; returns the condition's last value.
bool pumpMessagesUntil(const std::function<bool()> &condition, DWORD timeoutMilliseconds = 5000);
// Dispatches what is queued now.
void pumpPendingMessages();

RECT windowRect(HWND window);
// The window's rectangle in its parent's client coordinates.
RECT rectInParent(HWND child);
RECT clientRect(HWND window);

// Whether the program has registered the window class; its details in *found.
bool windowClassRegistered(const wchar_t *name, WNDCLASSEXW *found = nullptr);

// A plain child window, parked in a hidden window until something takes it.
HWND createLooseChild();

// What became of the focus while another window was active for a moment.
struct FocusRoundTrip {
    bool lostToTheOther = false;    // the other window took it away from the focused one
    bool cameBack = false;          // the focused one had it again within two seconds
    bool windowActiveAgain = false; // and the window was the active one then
};
// Activates another top-level window (an edit box of its own, which takes the
// focus), then `window` again, to see whether `focused` gets the focus back.
FocusRoundTrip takeFocusAwayAndBack(HWND window, HWND focused);

// Sets "AppsUseLightTheme" to a DWORD, removes it (no value), or sets it to a string.
void setAppsUseLightTheme(std::optional<DWORD> value);
void setAppsUseLightThemeText(const std::wstring &text);

std::string utf8(const std::wstring &text);

} // namespace win32_helpers

bool operator==(const RECT &left, const RECT &right);
std::ostream &operator<<(std::ostream &stream, const RECT &rect);
