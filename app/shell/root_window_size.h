#pragma once

// The application window's size in logical pixels (96 per inch): the size it
// opens at and the smallest it can be made (narrower, the stepper's and the
// buttons' labels would crowd). The one source of both: loadRootWindow gives
// them to the root window, and the Windows host, whose window the application
// is drawn in, opens and limits that window with them. No Qt here, so the
// host can include it.
namespace rootWindowSize {

struct Size {
    int width;
    int height;
};

inline constexpr Size opening{1280, 720};
inline constexpr Size smallest{480, 560};

} // namespace rootWindowSize
