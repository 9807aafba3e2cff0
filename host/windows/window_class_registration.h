#pragma once

#include <windows.h>

// The window class of the host's top-level windows, registered on first use
// and unregistered by the last window object (see Win32Window).
class WindowClassRegistration {
public:
    // The one instance of the process, made on first use and never freed.
    static WindowClassRegistration &Instance();

    // Registers the class if needed and returns its name.
    const wchar_t *ClassName();
    void Unregister();

private:
    WindowClassRegistration() = default;

    bool registered = false;
};
