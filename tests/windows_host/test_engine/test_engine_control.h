#pragma once

// Controls and observations of the stand-in engine the Windows host tests
// run against. It implements ravlo_engine/engine.h with plain Win32: its view
// is a child window, and each forced redraw posts a "frame" to that window,
// after which the next-frame callback runs.
//
// A program that cannot reach these functions (the host program itself) sets
// the environment instead:
//   RAVLO_TEST_ENGINE_LOG   file that receives one line per event
//   RAVLO_TEST_ENGINE_FAIL  non-empty: creating a view controller fails
//   RAVLO_TEST_ENGINE_DPI   the DPI reported for every monitor (default 96)

#include "ravlo_engine/engine.h"

#include <windows.h>

#include <string>
#include <vector>

namespace test_engine {

struct Observations {
    int controllersCreated = 0;
    int creationFailures = 0;
    int controllersDestroyed = 0;
    int createWidth = 0;
    int createHeight = 0;
    engine::EngineProject project;
    // COM apartment of the thread that created the controller: "sta", "mta" or "none".
    std::string apartment;
    HWND view = nullptr; // the view window of the last controller created
    int redrawRequests = 0;
    int framesProduced = 0;
    int frameCallbacksRun = 0;
    // Whether the host's top-level window was visible when the callback ran.
    bool topLevelVisibleBeforeFrameCallback = false;
    int fontReloads = 0;
    int outputResyncs = 0;
    HMONITOR dpiMonitor = nullptr;
    std::vector<UINT> offeredMessages;
    // Calls that named a controller or engine that no longer exists.
    int callsWithStaleObjects = 0;
};

// Forgets all observations and settings (the environment's are read again).
RAVLO_ENGINE_API void reset();
RAVLO_ENGINE_API const Observations &observations();

RAVLO_ENGINE_API void setMonitorDpi(unsigned int dpi);
RAVLO_ENGINE_API void setCreationFails(bool fails);
// The engine handles the message itself from now on, with this result.
RAVLO_ENGINE_API void claimMessage(UINT message, LRESULT result);

} // namespace test_engine
