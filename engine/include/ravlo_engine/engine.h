#pragma once

// The UI engine's embedding interface. Hosts compile against this header
// alone: it uses no Qt types, and native Windows types stand behind typedefs
// that also build elsewhere.

#include <cstdint>
#include <string>
#include <vector>

#if defined(_WIN32)
#if defined(RAVLO_ENGINE_BUILDING)
#define RAVLO_ENGINE_API __declspec(dllexport)
#else
#define RAVLO_ENGINE_API __declspec(dllimport)
#endif
#else
#define RAVLO_ENGINE_API __attribute__((visibility("default")))
#endif

namespace engine {

// Start settings of the engine. Relative paths are resolved against the
// folder of the running program, not the working directory.
struct EngineProject {
    std::string assetDirectory;     // fonts and images the application may use
    std::string icuDataFile;        // kept for hosts that ship one; Qt brings its own Unicode data
    std::string applicationLibrary; // the application, loaded at run time
    std::string entryPointName;     // empty: the application's default entry point
    std::vector<std::string> entryPointArguments; // UTF-8, handed to the entry point
};

// The name the engine resolves when EngineProject::entryPointName is empty.
inline constexpr const char *defaultEntryPointName = "app_main";

// Signature of an application's entry point: the arguments as UTF-8 strings.
// It brings up its root window (not shown yet) and returns 0, or non-zero
// when it could not.
using EntryPoint = int (*)(int argc, const char *const *argv);

using NativeWindow = void *;          // HWND on Windows, the view's window id elsewhere
using NativeMonitor = void *;         // HMONITOR on Windows
using WindowMessage = unsigned int;   // UINT
using MessageWParam = std::uintptr_t; // WPARAM
using MessageLParam = std::intptr_t;  // LPARAM
using MessageResult = std::intptr_t;  // LRESULT

struct ViewController;
struct Engine;
struct View;

using FrameCallback = void (*)(void *userData);

// Creates the engine, starts the application with the project and wraps its
// root in a view of the given physical size. On failure the controller has
// no engine and no view, and "Failed to create view controller." goes to
// standard error.
RAVLO_ENGINE_API ViewController *createViewController(int width, int height, const EngineProject &project);
RAVLO_ENGINE_API Engine *controllerEngine(ViewController *controller);
RAVLO_ENGINE_API View *controllerView(ViewController *controller);
// Stops and releases the view and the engine.
RAVLO_ENGINE_API void destroyViewController(ViewController *controller);
// Makes the engine draw a frame.
RAVLO_ENGINE_API void forceRedraw(ViewController *controller);

// A window handle the host can make a child of its own window.
RAVLO_ENGINE_API NativeWindow viewNativeWindow(View *view);

// Offers a message of the host's top-level window to the engine. Returns
// true when the engine handled it, with its result in *result.
RAVLO_ENGINE_API bool handleTopLevelMessage(ViewController *controller, NativeWindow window,
                                            WindowMessage message, MessageWParam wparam, MessageLParam lparam,
                                            MessageResult *result);

// Re-reads the installed fonts.
RAVLO_ENGINE_API void reloadSystemFonts(Engine *engine);
// Runs the callback once, on the UI thread, after the engine has produced its
// next frame. The frame is produced even while the host keeps the view hidden.
RAVLO_ENGINE_API void setNextFrameCallback(Engine *engine, FrameCallback callback, void *userData);

// Hands the application the close the user asked for with the host's
// window (its close button, Alt+F4): true when the application's window takes
// the decision, which the application may put to the user first; the host
// then keeps its window until the close callback runs. False when there is no
// application window to ask: the host closes at once.
RAVLO_ENGINE_API bool requestClose(ViewController *controller);
// Runs the callback, on the UI thread, as soon as the application's window
// has been closed, before the application's screens end: the host takes its
// own window off the screen at once and destroys it once the callback has
// returned (never within it). Not run while the controller is destroyed.
RAVLO_ENGINE_API void setCloseCallback(Engine *engine, FrameCallback callback, void *userData);

// Dots per inch of a monitor; 96 means 100 %.
RAVLO_ENGINE_API unsigned int monitorDpi(NativeMonitor monitor);
// Makes the engine's output follow the process's current standard output and error.
RAVLO_ENGINE_API void resyncOutputStreams();

// For hosts without a native window of their own: shows the view as a
// top-level window, and runs the UI loop until that window is closed.
RAVLO_ENGINE_API void showViewWindow(View *view);
RAVLO_ENGINE_API int runUntilViewClosed(ViewController *controller);

} // namespace engine
