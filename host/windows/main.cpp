// The Windows host program: starts the UI engine with the application library
// from the "data" directory beside it and runs until its window is closed.
#include "command_line.h"
#include "console_output.h"
#include "engine_project.h"
#include "host_window.h"

#include "../../app/shell/root_window_size.h"

#include <windows.h>

#include <objbase.h>

namespace {

constexpr wchar_t windowTitle[] = L"ravlo_provisioner";
constexpr Win32Window::Point windowOrigin{10, 10};
constexpr Win32Window::Size windowSize{rootWindowSize::opening.width, rootWindowSize::opening.height};
constexpr Win32Window::Size minimumContentSize{rootWindowSize::smallest.width,
                                               rootWindowSize::smallest.height};

} // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t *, int) {
    // Output goes to the console of a command prompt that started us; a
    // debugger started from the desktop gets a console of its own.
    if (!AttachParentConsole() && IsDebuggerPresent())
        OpenDebugConsole();

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    HostWindow window(ProjectForDataDirectory("data", ReadCommandLine()));
    window.SetMinimumContentSize(minimumContentSize);
    if (!window.Open(windowTitle, windowOrigin, windowSize))
        return 1;
    window.SetQuitWhenClosed(true);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    CoUninitialize();
    return 0;
}
