#pragma once

// What every entry point of the application library does once the library's
// own settings are in place: loads the root window, hidden, into an engine
// that lives for the rest of the process. The caller takes it as the first
// QQuickWindow among the top-level windows and shows it when it is ready.
// Returns 0 when the root window exists, 1 when there is no QGuiApplication
// or the window could not be loaded.
int startApplication();
