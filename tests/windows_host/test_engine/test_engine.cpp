// A stand-in for the UI engine, for testing the Windows host under Wine: the
// same interface, a plain child window as the view, frames on request.
#include "test_engine_control.h"

#include "dwm_attributes.h"

#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace engine {

// Holds at most one pending frame callback. The view's window keeps this object's address in its
// user data, so the object must stay in place while the window can still handle frames.
struct Engine {
    FrameCallback callback = nullptr;
    void *userData = nullptr;
};

struct View {
    HWND window = nullptr;
};

// Owns the engine and the view. Both are null after a simulated creation failure.
struct ViewController {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<View> view;
};

} // namespace engine

namespace {

using test_engine::Observations;

// Posted to the view by a forced redraw; handling it is "producing a frame".
constexpr UINT frameMessage = WM_APP + 1;
constexpr wchar_t viewClassName[] = L"RAVLO_TEST_ENGINE_VIEW";

// The defaults are 96 dpi, which is 100% scaling, no failure, no claimed messages and no log.
struct Settings {
    unsigned int dpi = 96;
    bool creationFails = false;
    std::map<UINT, LRESULT> claimedMessages;
    std::wstring logFile;
};

// The two sets hold the addresses of live objects. They are only compared, so a pointer to a
// deleted object can be looked up without being dereferenced.
struct State {
    Settings settings;
    Observations observed;
    std::set<engine::ViewController *> controllers;
    std::set<engine::Engine *> engines;
    HHOOK showWatch = nullptr;
};

std::wstring environmentValue(const wchar_t *name) {
    const wchar_t *value = _wgetenv(name);
    return value ? value : L"";
}

Settings settingsFromEnvironment() {
    Settings settings;
    settings.logFile = environmentValue(L"RAVLO_TEST_ENGINE_LOG");
    // Any non-empty value turns failure on, even "0".
    settings.creationFails = !environmentValue(L"RAVLO_TEST_ENGINE_FAIL").empty();
    if (const std::wstring dpi = environmentValue(L"RAVLO_TEST_ENGINE_DPI"); !dpi.empty())
        settings.dpi = static_cast<unsigned int>(std::wcstoul(dpi.c_str(), nullptr, 10));
    return settings;
}

State &state() {
    // Built on first use. settingsFromEnvironment runs inside this initialization, so it must not
    // call state() or logEvent, which would enter it again.
    static State current{settingsFromEnvironment(), {}, {}, {}, nullptr};
    return current;
}

// Opens and closes the file for each event, so earlier lines are already written if the program
// ends abruptly, and other writers can append in between. Without a path, or if opening fails, the
// line is dropped.
void logEvent(const std::string &line) {
    const std::wstring &path = state().settings.logFile;
    if (path.empty())
        return;
    if (FILE *file = _wfopen(path.c_str(), L"ab")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}

std::string narrow(const wchar_t *text) {
    std::string result;
    // Characters outside ASCII become '?', which keeps the log plain ASCII.
    for (; *text; ++text)
        result.push_back(*text < 128 ? static_cast<char>(*text) : '?');
    return result;
}

// Records every top-level window of this thread that is being shown, so a
// test of the whole program can tell whether anything became visible, and
// whether it was cloaked (shown to the system, not yet on the screen).
LRESULT CALLBACK watchShowing(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HC_ACTION) {
        const auto *sent = reinterpret_cast<const CWPSTRUCT *>(lparam);
        // A nonzero wParam means the window is being shown, not hidden. Child windows are left
        // out, as they would otherwise add a line of their own, the view included.
        if (sent->message == WM_SHOWWINDOW && sent->wParam &&
            !(GetWindowLongPtrW(sent->hwnd, GWL_STYLE) & WS_CHILD)) {
            wchar_t className[128] = {};
            GetClassNameW(sent->hwnd, className, 128);
            logEvent("shown " + narrow(className) + (dwm_attributes::cloaked(sent->hwnd) ? " cloaked" : ""));
        }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Counts and logs the frame, then runs the pending callback, if there is one. Visibility is noted
// just before the callback, so a test can tell whether the host showed its window before or in
// response to the frame.
void produceFrame(HWND view) {
    auto *engine = reinterpret_cast<engine::Engine *>(GetWindowLongPtrW(view, GWLP_USERDATA));
    // destroyViewController clears the user data, so a frame handled after that point does
    // nothing.
    if (!engine)
        return;
    ++state().observed.framesProduced;
    logEvent("frame");
    // The callback is taken out before it runs. It therefore runs once, and a new one registered
    // from inside it is kept for the next frame.
    if (const engine::FrameCallback callback = std::exchange(engine->callback, nullptr)) {
        state().observed.topLevelVisibleBeforeFrameCallback = IsWindowVisible(GetAncestor(view, GA_ROOT));
        ++state().observed.frameCallbacksRun;
        callback(engine->userData);
        // What the user sees once the host has handled the frame.
        const HWND topLevel = GetAncestor(view, GA_ROOT);
        // The callback may have hidden or destroyed the window, so its state is read afresh.
        if (IsWindow(topLevel) && IsWindowVisible(topLevel) && !dwm_attributes::cloaked(topLevel))
            logEvent("on screen");
    }
}

LRESULT CALLBACK viewProcedure(HWND view, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == frameMessage) {
        produceFrame(view);
        return 0;
    }
    return DefWindowProcW(view, message, wparam, lparam);
}

void registerViewClass() {
    // The static makes registration happen once per process; registering the same class name again
    // would fail.
    static const bool registered = [] {
        WNDCLASSW viewClass{};
        viewClass.lpfnWndProc = viewProcedure;
        viewClass.hInstance = GetModuleHandleW(nullptr);
        viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // Windows expects a system colour used as a class brush to be passed as its index plus
        // one.
        viewClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        viewClass.lpszClassName = viewClassName;
        return RegisterClassW(&viewClass) != 0;
    }();
    (void)registered;
}

// Child windows need a parent from birth; this hidden one holds the view
// until the host takes it, as the real engine does.
HWND parkingWindow() {
    static HWND parking = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                          GetModuleHandleW(nullptr), nullptr);
    return parking;
}

// Looks the address up without touching the object, and counts a miss so that tests can detect use
// after destruction. Null counts as a miss too, so callers that accept null test for it first.
bool isLive(engine::ViewController *controller) {
    if (state().controllers.count(controller))
        return true;
    ++state().observed.callsWithStaleObjects;
    return false;
}

bool isLive(engine::Engine *engine) {
    if (state().engines.count(engine))
        return true;
    ++state().observed.callsWithStaleObjects;
    return false;
}

std::string currentApartment() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    // Fails on a thread that has not entered a COM apartment, which is reported as "none".
    if (CoGetApartmentType(&type, &qualifier) != S_OK)
        return "none";
    if (type == APTTYPE_STA || type == APTTYPE_MAINSTA)
        return "sta";
    return type == APTTYPE_MTA ? "mta" : "other";
}

void recordCreation(int width, int height, const engine::EngineProject &project) {
    Observations &observed = state().observed;
    ++observed.controllersCreated;
    observed.createWidth = width;
    observed.createHeight = height;
    observed.project = project;
    observed.apartment = currentApartment();
    logEvent("create " + std::to_string(width) + "x" + std::to_string(height));
    logEvent("asset " + project.assetDirectory);
    logEvent("icu " + project.icuDataFile);
    logEvent("library " + project.applicationLibrary);
    logEvent("entry " + project.entryPointName);
    for (const std::string &argument : project.entryPointArguments)
        logEvent("argument " + argument);
    logEvent("apartment " + observed.apartment);
}

} // namespace

namespace test_engine {

// Reads the environment again, dropping the dpi, failure and claimed messages a test has set. Live
// controllers, engines and the hook are kept, so objects created before a reset can still be used
// and destroyed.
void reset() {
    state().settings = settingsFromEnvironment();
    state().observed = Observations{};
}

const Observations &observations() {
    return state().observed;
}

void setMonitorDpi(unsigned int dpi) {
    state().settings.dpi = dpi;
}

void setCreationFails(bool fails) {
    state().settings.creationFails = fails;
}

void claimMessage(UINT message, LRESULT result) {
    state().settings.claimedMessages[message] = result;
}

} // namespace test_engine

namespace engine {

ViewController *createViewController(int width, int height, const EngineProject &project) {
    // Watches only when there is a log to write to, and installs the hook once, for the thread
    // that makes the first such call.
    if (!state().settings.logFile.empty() && !state().showWatch)
        state().showWatch = SetWindowsHookExW(WH_CALLWNDPROC, watchShowing, nullptr, GetCurrentThreadId());
    recordCreation(width, height, project);

    auto *controller = new ViewController;
    state().controllers.insert(controller);
    // The failed controller is still returned and is registered as live: controllerEngine and
    // controllerView give null for it, and it has to be destroyed like a complete one.
    if (state().settings.creationFails) {
        ++state().observed.creationFailures;
        logEvent("create-failed");
        std::fputs("Failed to create view controller.\n", stderr);
        return controller;
    }

    registerViewClass();
    auto view = std::make_unique<View>();
    // The view has WS_VISIBLE from the start but stays unseen while its parent is the hidden
    // parking window.
    view->window = CreateWindowExW(0, viewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                   parkingWindow(), nullptr, GetModuleHandleW(nullptr), nullptr);
    controller->engine = std::make_unique<Engine>();
    // Links the window to its engine, which is how produceFrame finds the callback from nothing
    // but a window handle.
    SetWindowLongPtrW(view->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(controller->engine.get()));
    state().engines.insert(controller->engine.get());
    state().observed.view = view->window;
    controller->view = std::move(view);
    logEvent("created");
    return controller;
}

Engine *controllerEngine(ViewController *controller) {
    return controller && isLive(controller) ? controller->engine.get() : nullptr;
}

View *controllerView(ViewController *controller) {
    return controller && isLive(controller) ? controller->view.get() : nullptr;
}

// Null is ignored, and a second destroy of the same controller is counted as a stale call. The
// addresses leave the sets first, so calls arriving while the window is being destroyed no longer
// find a live object.
void destroyViewController(ViewController *controller) {
    if (!controller || !isLive(controller))
        return;
    state().controllers.erase(controller);
    state().engines.erase(controller->engine.get());
    if (controller->view) {
        // Cut before the window and the engine go away, so the window procedure cannot reach a
        // deleted engine.
        SetWindowLongPtrW(controller->view->window, GWLP_USERDATA, 0);
        DestroyWindow(controller->view->window);
    }
    delete controller;
    ++state().observed.controllersDestroyed;
    logEvent("destroy");
}

// The message is posted, not sent, so the frame comes only when the thread's message loop handles
// it, after this call has returned. Without a view the request is counted but produces no frame.
void forceRedraw(ViewController *controller) {
    if (!isLive(controller))
        return;
    ++state().observed.redrawRequests;
    logEvent("redraw");
    if (controller->view)
        PostMessageW(controller->view->window, frameMessage, 0, 0);
}

NativeWindow viewNativeWindow(View *view) {
    return view ? view->window : nullptr;
}

bool handleTopLevelMessage(ViewController *controller, NativeWindow, WindowMessage message, MessageWParam,
                           MessageLParam, MessageResult *result) {
    if (!isLive(controller))
        return false;
    // Recorded before the lookup, so tests also see messages that nobody claimed. *result is
    // written only for a claimed message: after claimMessage(m, 7), offering m gives 7 and true.
    state().observed.offeredMessages.push_back(message);
    const auto claimed = state().settings.claimedMessages.find(message);
    if (claimed == state().settings.claimedMessages.end())
        return false;
    *result = claimed->second;
    return true;
}

void reloadSystemFonts(Engine *engine) {
    if (!engine || !isLive(engine))
        return;
    ++state().observed.fontReloads;
    logEvent("fonts");
}

void setNextFrameCallback(Engine *engine, FrameCallback callback, void *userData) {
    if (!isLive(engine))
        return;
    // Replaces any callback still waiting. Registering does not request a frame; forceRedraw does
    // that.
    engine->callback = callback;
    engine->userData = userData;
}

// No application to ask: the host closes at once, as before it asked.
bool requestClose(ViewController *) {
    return false;
}

void setCloseCallback(Engine *, FrameCallback, void *) {}

unsigned int monitorDpi(NativeMonitor monitor) {
    // The monitor is only remembered for the test; the answer is the configured dpi whichever
    // monitor is asked about.
    state().observed.dpiMonitor = static_cast<HMONITOR>(monitor);
    return state().settings.dpi;
}

void resyncOutputStreams() {
    ++state().observed.outputResyncs;
    logEvent("resync");
}

void showViewWindow(View *view) {
    if (view)
        ShowWindow(view->window, SW_SHOW);
}

int runUntilViewClosed(ViewController *controller) {
    // A controller whose creation failed has no engine, so this returns 1 at once instead of
    // waiting for messages.
    if (!controller || !controller->engine)
        return 1;
    MSG message;
    // Runs until WM_QUIT, for which GetMessageW returns 0. Comparing with 0 also stops on its
    // error value -1, which a plain truth test would treat as a message.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

} // namespace engine
