#pragma once

#include "win32_window.h"

#include "ravlo_engine/engine.h"

#include <memory>

// The program's top-level window: it runs the UI engine's view in its client
// area, shows itself only once the engine has drawn its first frame, offers
// every window message to the engine first, lets the application decide on
// a close (it may ask the user first), leaves the screen as soon as the
// application has closed, and shuts the engine down when the window is
// destroyed.
class HostWindow : public Win32Window {
public:
    explicit HostWindow(const engine::EngineProject &project);
    ~HostWindow() override;

protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;
    bool AfterCreate() override;
    void BeforeDestroy() override;

private:
    // The application has closed: hidden now, destroyed once the engine has returned.
    static void CloseAccepted(void *window);

    struct ViewControllerDeleter {
        void operator()(engine::ViewController *controller) const;
    };

    engine::EngineProject project;
    // Owns the engine. reset() clears the field before the controller goes,
    // so messages sent while the engine stops are not offered to it.
    std::unique_ptr<engine::ViewController, ViewControllerDeleter> viewController;
};
