#pragma once

#include <windows.h>

#include <string>

// The host's top-level window: a plain overlapped window created at a
// DPI-scaled position and size, with a title bar that follows the user's app
// theme. It keeps one child window filling its client area and focused, and
// can end the message loop when it is destroyed. Derived windows hook into
// creation, destruction and message handling.
class Win32Window {
public:
    // In logical pixels: 96 per inch.
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Creates the window, hidden, on the monitor nearest to the origin and
    // scaled to its DPI. True when it exists and AfterCreate accepted it.
    bool Open(const std::wstring &title, const Point &origin, const Size &size);
    // Shows the window neither minimised nor maximised, cloaked: the system
    // paints it and its children, the user does not see it until ShowNormal.
    // False, and the window stays hidden, where the system cannot cloak it.
    bool ShowCloaked();
    // Shows the window neither minimised nor maximised and lifts its cloak;
    // returns whether it was visible before.
    bool ShowNormal();
    // The smallest client area the user can drag the window to, in logical
    // pixels; none by default.
    void SetMinimumContentSize(const Size &size);
    // Destroys the window.
    void Teardown();
    // Destroying the window posts the quit message.
    void SetQuitWhenClosed(bool quit);
    HWND Handle() const;
    RECT ClientRect() const;

protected:
    // Makes the window the child content: it fills the client area and has
    // the keyboard focus whenever this window is activated.
    void EmbedChild(HWND content);

    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    // Runs once the native window exists; false makes Open fail.
    virtual bool AfterCreate();
    // Runs before the native window is destroyed.
    virtual void BeforeDestroy();

private:
    friend LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

    void LimitTrackSize(HWND window, MINMAXINFO &limits) const;

    bool quitWhenClosed = false;
    bool cloaked = false;
    Size minimumContentSize;
    HWND handle = nullptr;
    HWND childContent = nullptr;
};

// The window procedure of the host's window class: links each window to its
// Win32Window during creation and hands it every later message.
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

// Lets Windows scale the title bar and borders with the monitor's DPI, where
// the system has that function.
void TryNonClientDpiScaling(HWND window);
