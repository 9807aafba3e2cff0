// The top-level window on its own: DPI-scaled creation, the title bar theme,
// the child content, activation, DPI changes, closing and the window class.
#include "check.h"
#include "dwm_attributes.h"
#include "test_engine_control.h"
#include "win32_helpers.h"

#include "win32_window.h"

#include <memory>
#include <optional>

using namespace win32_helpers;

namespace {

// Must equal the name under which the window registers its class, or the lookups below would find
// nothing.
constexpr wchar_t windowClassName[] = L"RUNNER_WIN32_WINDOW";
constexpr Win32Window::Point origin{10, 10};
// Outer size at 96 DPI. Origin and size are both multiplied by DPI / 96 on creation.
constexpr Win32Window::Size size{1280, 720};

// A window whose hooks the tests control and count.
class ProbeWindow : public Win32Window {
public:
    using Win32Window::EmbedChild;

    // Becomes the result of AfterCreate. Set it to false before Open, which then fails but leaves
    // the native window in place.
    bool acceptCreation = true;
    // Only ever counts up, so a test compares it with a value read earlier.
    int beforeDestroyCalls = 0;

protected:
    bool AfterCreate() override { return acceptCreation; }
    void BeforeDestroy() override { ++beforeDestroyCalls; }
};

// With a null argument this only asks whether the class exists; otherwise the class's description
// is also written to found.
bool classRegistered(WNDCLASSEXW *found = nullptr) {
    return windowClassRegistered(windowClassName, found);
}

std::wstring titleOf(HWND window) {
    // Zeroed so that a failed read gives an empty title. The 256 characters include the
    // terminator, so a longer title would come back cut.
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return title;
}

bool childFillsClientArea(HWND child) {
    // The child must already have a parent, as both rectangles are measured against it.
    return rectInParent(child) == clientRect(GetParent(child));
}

// Opens the window, shows it and embeds a loose child: the child it returns.
HWND openShownWithAChild(ProbeWindow &window) {
    CHECK(window.Open(L"probe", origin, size));
    window.ShowNormal();
    HWND child = createLooseChild();
    window.EmbedChild(child);
    return child;
}

// The expected rectangle holds the scaled origin plus the scaled size. At 120 DPI the factor is
// 1.25: 10 becomes 12.5 and is cut to 12, 1280 x 720 becomes 1600 x 900, so right is 12 + 1600 =
// 1612 and bottom 12 + 900 = 912.
void opensScaledToTheMonitorDpi(unsigned int dpi, RECT expected) {
    test_engine::reset();
    // Must come before Open, which reads the DPI while creating the window.
    test_engine::setMonitorDpi(dpi);
    ProbeWindow window;
    CHECK(window.Open(L"probe", origin, size));
    CHECK_EQUAL(windowRect(window.Handle()), expected);
    // The DPI has to be asked of the monitor nearest to the origin as passed in, before scaling.
    CHECK(test_engine::observations().dpiMonitor ==
          MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONEAREST));
    CHECK(!IsWindowVisible(window.Handle()));
    CHECK(titleOf(window.Handle()) == L"probe");
    const LONG_PTR style = GetWindowLongPtrW(window.Handle(), GWL_STYLE);
    // The style is a group of several bits. Comparing with the full value requires every one of
    // them, where a test for non-zero would accept a single bit.
    CHECK_EQUAL(style & WS_OVERLAPPEDWINDOW, LONG_PTR{WS_OVERLAPPEDWINDOW});
    CHECK_EQUAL(GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, LONG_PTR{0});
    // Several later cases open windows without a reset of their own, so this one does not leave
    // its DPI setting to them.
    test_engine::reset();
}

// One setting and its outcome. When text is present it is written and value is ignored; with
// neither, the setting is missing. An empty expectedDark means that the window must leave the dark
// mode attribute unset, which differs from setting it to false.
struct ThemeRow {
    const char *name;
    std::optional<DWORD> value;
    std::optional<std::wstring> text; // a value of the wrong type instead
    std::optional<bool> expectedDark;
};

void followsTheAppTheme(const ThemeRow &row) {
    if (row.text)
        setAppsUseLightThemeText(*row.text);
    else
        setAppsUseLightTheme(row.value);
    // The window is opened only after the setting is written, because the theme is read during
    // opening.
    ProbeWindow window;
    CHECK(window.Open(L"probe", origin, size));
    const std::optional<bool> dark = dwm_attributes::darkMode(window.Handle());
    // Compares presence first, so an attribute that was set when it should not be is reported; the
    // values are read only if both exist.
    CHECK_EQUAL(dark.has_value(), row.expectedDark.has_value());
    if (dark && row.expectedDark)
        CHECK_EQUAL(*dark, *row.expectedDark);
    CHECK(!dwm_attributes::unexpectedAttributeSet(window.Handle()));
    // Removes the setting, so the next case does not start with this row's theme.
    setAppsUseLightTheme(std::nullopt);
}

void followsAThemeChange() {
    setAppsUseLightTheme(1);
    ProbeWindow window;
    CHECK(window.Open(L"probe", origin, size));
    CHECK(dwm_attributes::darkMode(window.Handle()) == std::optional<bool>(false));
    setAppsUseLightTheme(0);
    // Sending the notification directly runs the window's handler before the next check; the title
    // bar goes from light (1) to dark (0) without reopening.
    SendMessageW(window.Handle(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    CHECK(dwm_attributes::darkMode(window.Handle()) == std::optional<bool>(true));
    setAppsUseLightTheme(std::nullopt);
}

void childFillsTheClientAreaAfterResizes() {
    ProbeWindow window;
    HWND child = openShownWithAChild(window);
    CHECK(GetParent(child) == window.Handle());
    CHECK_EQUAL(rectInParent(child), clientRect(window.Handle()));
    // Embedding alone must hand the focus to the child, as no messages are pumped in between.
    CHECK(GetFocus() == child);

    // Covers smaller, larger, very small and odd sizes; 1281 x 721 would reveal rounding to even
    // numbers.
    const SIZE sizes[] = {{800, 600}, {1500, 1000}, {320, 240}, {1281, 721}};
    for (const SIZE &next : sizes) {
        SetWindowPos(window.Handle(), nullptr, 0, 0, next.cx, next.cy, SWP_NOMOVE | SWP_NOZORDER);
        // Confirms that the window took the requested width, even 320, since no minimum size was
        // set. Otherwise the child could match a window that never changed.
        CHECK_EQUAL(windowRect(window.Handle()).right - windowRect(window.Handle()).left, next.cx);
        CHECK_EQUAL(rectInParent(child), clientRect(window.Handle()));
    }
    // Maximizing and restoring change the size by another route than SetWindowPos, and the child
    // must follow there too.
    ShowWindow(window.Handle(), SW_MAXIMIZE);
    CHECK(childFillsClientArea(child));
    ShowWindow(window.Handle(), SW_RESTORE);
    CHECK(childFillsClientArea(child));
}

void activationFocusesTheChild() {
    ProbeWindow window;
    HWND child = openShownWithAChild(window);

    const FocusRoundTrip trip = takeFocusAwayAndBack(window.Handle(), child);
    CHECK(trip.lostToTheOther);
    CHECK(trip.cameBack);
    CHECK(trip.windowActiveAgain);
}

void dpiChangeAppliesTheProposedRectangle() {
    ProbeWindow window;
    HWND child = openShownWithAChild(window);
    // The corners come to (200, 100) and (1900, 1100). The width of 1700 deliberately differs from
    // 1280 x 1.5 = 1920, so a window that scaled its own size instead of taking the proposal would
    // fail.
    RECT proposed{200, 100, 200 + 1700, 100 + 1000};
    // The message carries a pointer to the local rectangle. That works because SendMessageW
    // returns only after the window has handled it.
    CHECK_EQUAL(SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                             reinterpret_cast<LPARAM>(&proposed)),
                LRESULT{0});
    CHECK_EQUAL(windowRect(window.Handle()), proposed);
    CHECK(childFillsClientArea(child));
    CHECK(IsWindowVisible(window.Handle()));
}

void closingPostsQuitOnlyWhenAsked(bool quitWhenClosed) {
    ProbeWindow window;
    CHECK(window.Open(L"probe", origin, size));
    window.SetQuitWhenClosed(quitWhenClosed);
    HWND native = window.Handle();
    // Read before closing, so the check below counts only the call made by the closing itself and
    // does not depend on earlier ones.
    const int beforeDestroyCalls = window.beforeDestroyCalls;

    SendMessageW(native, WM_CLOSE, 0, 0);
    CHECK(!IsWindow(native));
    CHECK(window.Handle() == nullptr);
    CHECK_EQUAL(window.beforeDestroyCalls, beforeDestroyCalls + 1);
    MSG message{};
    // Taking the message out of the queue also keeps it from ending the loop of a later case.
    const bool quitPosted = PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    CHECK_EQUAL(quitPosted, quitWhenClosed);
    if (quitPosted)
        CHECK_EQUAL(message.wParam, WPARAM{0});
}

void refusedCreationFailsOpen() {
    auto window = std::make_unique<ProbeWindow>();
    window->acceptCreation = false;
    CHECK(!window->Open(L"probe", origin, size));
    HWND native = window->Handle();
    // A refusal does not destroy the native window: it stays, hidden, until the object goes.
    CHECK(IsWindow(native));
    CHECK(!IsWindowVisible(native));
    window.reset();
    CHECK(!IsWindow(native));
}

void classLivesAsLongAsAWindowObject() {
    // Window classes are shared by the whole process, so this holds only if earlier cases have
    // destroyed their windows.
    CHECK(!classRegistered());
    {
        ProbeWindow first;
        // Constructing the object registers nothing; the class appears with Open.
        CHECK(!classRegistered());
        CHECK(first.Open(L"first", origin, size));
        WNDCLASSEXW windowClass{};
        CHECK(classRegistered(&windowClass));
        CHECK_EQUAL(windowClass.style, UINT{CS_HREDRAW | CS_VREDRAW});
        CHECK(windowClass.lpfnWndProc == WindowProcedure);
        CHECK(windowClass.hIcon != nullptr);
        CHECK(windowClass.hCursor != nullptr);
        // Without a background brush the system does not paint the client area when it is erased.
        CHECK(windowClass.hbrBackground == nullptr);
        CHECK_EQUAL(windowClass.cbWndExtra, 0);
        {
            ProbeWindow second;
            CHECK(second.Open(L"second", origin, size));
        }
        // Destroying the second window must not unregister the class while the first still uses
        // it.
        CHECK(classRegistered());
        CHECK(IsWindow(first.Handle()));
    }
    CHECK(!classRegistered());

    // Registration has to work again after the class was removed, not just once per process.
    ProbeWindow again;
    CHECK(again.Open(L"again", origin, size));
    CHECK(classRegistered());
}

void openingAgainReplacesTheWindow() {
    ProbeWindow window;
    CHECK(window.Open(L"probe", origin, size));
    HWND first = window.Handle();
    CHECK(window.Open(L"probe", origin, size));
    // The second Open on the same object destroys the first native window, so one object never
    // holds two.
    CHECK(!IsWindow(first));
    CHECK(IsWindow(window.Handle()));
    CHECK(window.Handle() != first);
}

// Dragged smaller than the content's minimum, the client area stops at it,
// scaled to the monitor's DPI; a window without a minimum shrinks freely.
void resizingStopsAtTheMinimumContentSize(unsigned int dpi, SIZE expectedClient) {
    test_engine::reset();
    test_engine::setMonitorDpi(dpi);
    ProbeWindow window;
    // Given in 96 DPI units and meant for the client area, not the outer window. At 144 DPI, 480 x
    // 560 becomes 720 x 840.
    window.SetMinimumContentSize({480, 560});
    CHECK(window.Open(L"probe", origin, size));
    window.ShowNormal();
    // Below the minimum in both directions, so width and height are both held at their limits.
    SetWindowPos(window.Handle(), nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER);
    const RECT client = clientRect(window.Handle());
    CHECK_EQUAL(client.right - client.left, expectedClient.cx);
    CHECK_EQUAL(client.bottom - client.top, expectedClient.cy);
    // Larger sizes are the user's to choose.
    SetWindowPos(window.Handle(), nullptr, 0, 0, 900, 700, SWP_NOMOVE | SWP_NOZORDER);
    // Only the width is checked: at 144 DPI the minimum height of 840 is above the requested 700,
    // while the width of 900 is free at both DPI values.
    CHECK_EQUAL(windowRect(window.Handle()).right - windowRect(window.Handle()).left, LONG{900});
    test_engine::reset();
}

void showNormalRestoresAndReportsVisibility() {
    ProbeWindow window;
    CHECK(window.Open(L"probe", origin, size));
    // The result tells whether the window was visible before the call: false the first time, true
    // the second.
    CHECK(!window.ShowNormal());
    CHECK(IsWindowVisible(window.Handle()));
    CHECK(window.ShowNormal());
    ShowWindow(window.Handle(), SW_MINIMIZE);
    window.ShowNormal();
    CHECK(!IsIconic(window.Handle()));
    CHECK(!IsZoomed(window.Handle()));
}

} // namespace

int main() {
    using check::Case;
    // Columns are name, number, text and expected darkness. Only 0 means dark; 2 counts as light,
    // and a text "0" is not read as a number.
    const ThemeRow themes[] = {
        {"dark title bar when apps use the dark theme (0)", DWORD{0}, std::nullopt, true},
        {"light title bar when apps use the light theme (1)", DWORD{1}, std::nullopt, false},
        {"light title bar for any other number", DWORD{2}, std::nullopt, false},
        {"unchanged when the value is missing", std::nullopt, std::nullopt, std::nullopt},
        {"unchanged when the value is not a DWORD", std::nullopt, L"0", std::nullopt},
    };

    std::vector<Case> cases = {
        {"opens hidden at (10, 10) 1280 x 720 at 96 DPI",
         [] {
             opensScaledToTheMonitorDpi(96, {10, 10, 1290, 730});
         }},
        {"opens at (12, 12) 1600 x 900 at 120 DPI",
         [] {
             opensScaledToTheMonitorDpi(120, {12, 12, 1612, 912});
         }},
        {"opens at (15, 15) 1920 x 1080 at 144 DPI",
         [] {
             opensScaledToTheMonitorDpi(144, {15, 15, 1935, 1095});
         }},
    };
    // The lambda copies the row, so the stored case does not refer to the loop variable.
    for (const ThemeRow &row : themes)
        cases.push_back({row.name, [row] { followsTheAppTheme(row); }});
    cases.insert(
        cases.end(),
        {
            {"follows a theme change", followsAThemeChange},
            {"child fills the client area after resizes", childFillsTheClientAreaAfterResizes},
            {"activation focuses the child", activationFocusesTheChild},
            {"a DPI change applies the proposed rectangle", dpiChangeAppliesTheProposedRectangle},
            {"closing posts the quit message when asked", [] { closingPostsQuitOnlyWhenAsked(true); }},
            {"closing does not quit when not asked", [] { closingPostsQuitOnlyWhenAsked(false); }},
            {"a refused creation fails Open", refusedCreationFailsOpen},
            {"the class lives as long as a window object", classLivesAsLongAsAWindowObject},
            {"opening again replaces the window", openingAgainReplacesTheWindow},
            {"ShowNormal restores and reports visibility", showNormalRestoresAndReportsVisibility},
            {"resizing stops at the minimum content size at 96 DPI",
             [] {
                 resizingStopsAtTheMinimumContentSize(96, {480, 560});
             }},
            {"resizing stops at the minimum content size at 144 DPI",
             [] {
                 resizingStopsAtTheMinimumContentSize(144, {720, 840});
             }},
        });
    return check::runCases(cases);
}
