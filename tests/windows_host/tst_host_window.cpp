// The window that runs the engine's view, against the stand-in engine: the
// engine starts with the project, the window shows with the first frame, the
// view fills the client area, messages reach the engine first, and the
// engine is released when the window goes.
#include "check.h"
#include "dwm_attributes.h"
#include "test_engine_control.h"
#include "win32_helpers.h"

#include "host_window.h"

#include <algorithm>
#include <memory>

using namespace win32_helpers;

namespace {

// The position and outer size are given to Open; the cases compare the engine's view with the
// measured client area instead, because the window frame takes part of the 1280 x 720.
constexpr Win32Window::Point origin{10, 10};
constexpr Win32Window::Size size{1280, 720};

// Builds a new value on every call, so a test can compare what the engine received with a fresh
// copy. The entry point name is left unset on purpose of the later check that it arrives empty.
engine::EngineProject sampleProject() {
    engine::EngineProject project;
    project.assetDirectory = "data\\assets";
    project.icuDataFile = "data\\icudtl.dat";
    project.applicationLibrary = "data\\app.so";
    // One argument holds a space and one holds bytes above 0x7F, so splitting at spaces or
    // re-encoding on the way to the engine would show in the comparison.
    project.entryPointArguments = {"one", "two words", "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85"};
    return project;
}

// Tells only that the message reached the engine at least once, not how often or in which order.
bool wasOffered(UINT message) {
    const std::vector<UINT> &offered = test_engine::observations().offeredMessages;
    return std::find(offered.begin(), offered.end(), message) != offered.end();
}

// Opens the window and runs the loop until the engine's first frame showed it.
bool openAndShow(HostWindow &window) {
    // A failed Open returns false without pumping. Both conditions are needed: a cloaked window
    // already counts as visible for IsWindowVisible, and a hidden one need not be cloaked.
    return window.Open(L"host", origin, size) && pumpMessagesUntil([&] {
               return IsWindowVisible(window.Handle()) && !dwm_attributes::cloaked(window.Handle());
           });
}

// Shown but cloaked until the first frame: the view presents that frame into
// its own window while the user sees nothing, then the window comes on screen.
void cloakedUntilTheFirstFrame() {
    test_engine::reset();
    HostWindow window(sampleProject());
    CHECK(window.Open(L"host", origin, size));
    // Has to be a live reference, not a snapshot: framesProduced is read as 0 here and as 1 after
    // the loop has run.
    const test_engine::Observations &observed = test_engine::observations();
    // IsWindowVisible reports the window's visible style, which cloaking leaves alone, so this
    // check and the next one hold together.
    CHECK(IsWindowVisible(window.Handle()));
    CHECK(dwm_attributes::cloaked(window.Handle()));
    // Open has asked for one redraw, but the frame comes only once messages are pumped. That gap
    // is what makes the state before the first frame observable here.
    CHECK_EQUAL(observed.redrawRequests, 1);
    CHECK_EQUAL(observed.framesProduced, 0);

    CHECK(pumpMessagesUntil([&] { return !dwm_attributes::cloaked(window.Handle()); }));
    CHECK_EQUAL(observed.framesProduced, 1);
    CHECK_EQUAL(observed.frameCallbacksRun, 1);
    CHECK(IsWindowVisible(window.Handle()));
    CHECK(!IsIconic(window.Handle()));
    CHECK(!IsZoomed(window.Handle()));
    CHECK(!dwm_attributes::unexpectedAttributeSet(window.Handle()));
}

// Where windows cannot be cloaked, the window stays hidden until the first frame.
void hiddenUntilTheFirstFrameWithoutCloaking() {
    test_engine::reset();
    // The variable belongs to the whole process. It is set before the window is opened and removed
    // at the end of the case, so that windows of later cases can be cloaked again.
    SetEnvironmentVariableW(dwm_attributes::refuseCloakVariable, L"1");
    HostWindow window(sampleProject());
    CHECK(window.Open(L"host", origin, size));
    const test_engine::Observations &observed = test_engine::observations();
    CHECK(!IsWindowVisible(window.Handle()));
    CHECK_EQUAL(observed.redrawRequests, 1);
    CHECK_EQUAL(observed.framesProduced, 0);

    CHECK(pumpMessagesUntil([&] { return IsWindowVisible(window.Handle()) != FALSE; }));
    CHECK_EQUAL(observed.framesProduced, 1);
    CHECK_EQUAL(observed.frameCallbacksRun, 1);
    // The loop above only sees the window after a message was handled. The order of frame callback
    // and showing is therefore taken from the engine's own record.
    CHECK(!observed.topLevelVisibleBeforeFrameCallback);
    CHECK(!dwm_attributes::cloaked(window.Handle()));
    CHECK(!IsIconic(window.Handle()));
    // A null value deletes the variable rather than setting it to an empty text.
    SetEnvironmentVariableW(dwm_attributes::refuseCloakVariable, nullptr);
}

void startsTheEngineWithTheProjectAtClientSize() {
    test_engine::reset();
    HostWindow window(sampleProject());
    CHECK(window.Open(L"host", origin, size));
    const test_engine::Observations &observed = test_engine::observations();
    const RECT client = clientRect(window.Handle());
    CHECK_EQUAL(observed.controllersCreated, 1);
    // The engine must be created at the client size straight away; creating it at the outer 1280 x
    // 720 would fail here because of the frame.
    CHECK_EQUAL(observed.createWidth, client.right - client.left);
    CHECK_EQUAL(observed.createHeight, client.bottom - client.top);
    CHECK_EQUAL(observed.project.assetDirectory, sampleProject().assetDirectory);
    CHECK_EQUAL(observed.project.icuDataFile, sampleProject().icuDataFile);
    CHECK_EQUAL(observed.project.applicationLibrary, sampleProject().applicationLibrary);
    CHECK_EQUAL(observed.project.entryPointName, std::string());
    CHECK(observed.project.entryPointArguments == sampleProject().entryPointArguments);
}

void viewFillsTheClientAreaAfterResizes() {
    test_engine::reset();
    HostWindow window(sampleProject());
    CHECK(openAndShow(window));
    HWND view = test_engine::observations().view;
    CHECK(GetParent(view) == window.Handle());
    // Comparing whole rectangles checks position as well as size: a client rectangle starts at (0,
    // 0), so the view must sit in the corner without an offset.
    CHECK_EQUAL(rectInParent(view), clientRect(window.Handle()));

    // The steps shrink, grow and shrink again from the opening size, so a view that follows in one
    // direction only is noticed.
    const SIZE sizes[] = {{900, 700}, {1600, 1000}, {400, 300}};
    for (const SIZE &next : sizes) {
        // The flags make the call ignore the zero position and the null window order. WM_SIZE is
        // handled before SetWindowPos returns, so the view can be measured without pumping
        // messages.
        SetWindowPos(window.Handle(), nullptr, 0, 0, next.cx, next.cy, SWP_NOMOVE | SWP_NOZORDER);
        CHECK_EQUAL(rectInParent(view), clientRect(window.Handle()));
    }
    CHECK(wasOffered(WM_SIZE));
}

void activationFocusesTheView() {
    test_engine::reset();
    HostWindow window(sampleProject());
    CHECK(openAndShow(window));
    HWND view = test_engine::observations().view;
    // The focus may arrive later than the first frame, so it is awaited here; the round trip below
    // needs the view focused at its start.
    CHECK(pumpMessagesUntil([&] { return GetFocus() == view; }, 2000));

    const FocusRoundTrip trip = takeFocusAwayAndBack(window.Handle(), view);
    CHECK(trip.lostToTheOther);
    CHECK(trip.cameBack);
}

void aClaimedResizeStopsAtTheEngine() {
    test_engine::reset();
    HostWindow window(sampleProject());
    CHECK(openAndShow(window));
    HWND view = test_engine::observations().view;
    const RECT before = rectInParent(view);
    // Claimed only after the window is open and shown, so the earlier layout runs normally and the
    // recorded rectangle is that of a view filling the client area.
    test_engine::claimMessage(WM_SIZE, 0);
    SetWindowPos(window.Handle(), nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
    CHECK_EQUAL(rectInParent(view), before);
    // Proves that the client area really changed to another size. Without it, the check above
    // would also pass if the resize had done nothing.
    CHECK(!(rectInParent(view) == clientRect(window.Handle())));
}

void aClaimedMessageReturnsTheEngineResult() {
    test_engine::reset();
    HostWindow window(sampleProject());
    CHECK(window.Open(L"host", origin, size));
    // The claim covers one message number. WM_APP + 7 gives back the engine's 42, while WM_APP + 8
    // is offered too, is not claimed, and ends with the default result 0.
    test_engine::claimMessage(WM_APP + 7, 42);
    CHECK_EQUAL(SendMessageW(window.Handle(), WM_APP + 7, 0, 0), LRESULT{42});
    CHECK_EQUAL(SendMessageW(window.Handle(), WM_APP + 8, 0, 0), LRESULT{0});
    CHECK(wasOffered(WM_APP + 8));
}

void fontChangeReloadsFonts(bool claimedByEngine) {
    test_engine::reset();
    HostWindow window(sampleProject());
    CHECK(window.Open(L"host", origin, size));
    if (claimedByEngine)
        test_engine::claimMessage(WM_FONTCHANGE, 0);
    SendMessageW(window.Handle(), WM_FONTCHANGE, 0, 0);
    CHECK(wasOffered(WM_FONTCHANGE));
    // The engine sees the message first in both runs. Unclaimed, the window goes on to ask for one
    // font reload; claimed, handling stops before that and the count stays 0.
    CHECK_EQUAL(test_engine::observations().fontReloads, claimedByEngine ? 0 : 1);
}

void closingReleasesTheEngineBeforeTheLoopEnds() {
    test_engine::reset();
    auto window = std::make_unique<HostWindow>(sampleProject());
    CHECK(openAndShow(*window));
    window->SetQuitWhenClosed(true);
    HWND native = window->Handle();
    HWND view = test_engine::observations().view;

    // Sent, not posted, so closing and destruction are complete when the call returns and the
    // checks below need no message loop.
    SendMessageW(native, WM_CLOSE, 0, 0);
    MSG message{};
    // The filter picks out the quit message alone, and removing it keeps it from ending the
    // message loop of a later case.
    CHECK(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    CHECK_EQUAL(message.message, UINT{WM_QUIT});
    // Counted while the HostWindow object still exists: the release belongs to the closing of the
    // window, not to the destructor.
    CHECK_EQUAL(test_engine::observations().controllersDestroyed, 1);
    CHECK(!IsWindow(native));
    CHECK(!IsWindow(view));
    CHECK(window->Handle() == nullptr);

    window.reset();
    // The destructor runs after the window has gone and must not release the engine a second time,
    // so the count stays at 1.
    CHECK_EQUAL(test_engine::observations().controllersDestroyed, 1);
    CHECK_EQUAL(test_engine::observations().callsWithStaleObjects, 0);
}

void destroyingTheObjectReleasesTheEngine() {
    test_engine::reset();
    auto window = std::make_unique<HostWindow>(sampleProject());
    CHECK(openAndShow(*window));
    HWND native = window->Handle();
    // No WM_CLOSE comes first here, so the destructor alone has to destroy the window and release
    // the engine.
    window.reset();
    CHECK(!IsWindow(native));
    CHECK_EQUAL(test_engine::observations().controllersDestroyed, 1);
    CHECK_EQUAL(test_engine::observations().callsWithStaleObjects, 0);
    CHECK(!windowClassRegistered(L"RUNNER_WIN32_WINDOW"));
}

void failingEngineLeavesTheWindowHidden() {
    test_engine::reset();
    test_engine::setCreationFails(true);
    auto window = std::make_unique<HostWindow>(sampleProject());
    CHECK(!window->Open(L"host", origin, size));
    // Open failed, yet the native window exists until the object is destroyed; the handle is kept
    // to check both.
    HWND native = window->Handle();
    CHECK(IsWindow(native));
    // The condition is expected never to come true, so this case waits out the whole limit of 300.
    CHECK(!pumpMessagesUntil([&] { return IsWindowVisible(native) != FALSE; }, 300));
    CHECK_EQUAL(test_engine::observations().creationFailures, 1);
    CHECK_EQUAL(test_engine::observations().redrawRequests, 0);

    window.reset();
    CHECK(!IsWindow(native));
    // A controller whose creation failed is still expected to be handed back exactly once.
    CHECK_EQUAL(test_engine::observations().controllersDestroyed, 1);
    CHECK_EQUAL(test_engine::observations().callsWithStaleObjects, 0);
    test_engine::reset();
}

} // namespace

int main() {
    // The font cases wrap one function in lambdas, since it takes a parameter and a case is run
    // without arguments.
    return check::runCases({
        {"cloaked until the first frame, then shown normally", cloakedUntilTheFirstFrame},
        {"without cloaking, hidden until the first frame", hiddenUntilTheFirstFrameWithoutCloaking},
        {"starts the engine with the project at the client size", startsTheEngineWithTheProjectAtClientSize},
        {"the view fills the client area after resizes", viewFillsTheClientAreaAfterResizes},
        {"activation focuses the view", activationFocusesTheView},
        {"a resize the engine handles stops there", aClaimedResizeStopsAtTheEngine},
        {"a message the engine handles returns its result", aClaimedMessageReturnsTheEngineResult},
        {"a font change reloads the engine's fonts", [] { fontChangeReloadsFonts(false); }},
        {"a font change the engine handles is left to it", [] { fontChangeReloadsFonts(true); }},
        {"closing releases the engine before the loop ends", closingReleasesTheEngineBeforeTheLoopEnds},
        {"destroying the object releases the engine", destroyingTheObjectReleasesTheEngine},
        {"a failing engine leaves the window hidden", failingEngineLeavesTheWindowHidden},
    });
}
