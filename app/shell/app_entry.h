#pragma once

#include <QtGlobal>

// Entry point of the application library, called by the UI engine on the GUI
// thread once it has created the QGuiApplication. The arguments are not used.
// Loads the root window without showing it: the caller takes it as the first
// QQuickWindow among the top-level windows and shows it when it is ready.
// Returns 0 when the root window exists, 1 when it could not be loaded.
extern "C" Q_DECL_EXPORT int app_main(int argc, const char *const *argv);
