#pragma once

// What the demo's application library does when the engine starts it: points
// the application at the running simulated world whose description
// RAVLO_DEMO_WORLD names, keeps the demo's provisionings with that world, and
// starts the application. 0 when the root window exists; non-zero, with the
// reason on standard error, when there is no usable world or no window.
int startDemoApplication();
