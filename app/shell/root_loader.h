#pragma once

class QQmlEngine;
class QQuickWindow;

// Prepares the process for the screens: pins the Quick Controls style (this
// must happen before any engine loads Qt Quick Controls) and registers the
// fonts. Safe to call more than once.
void prepareUserInterface();

// Loads the root window RavloProvisionerApp into the engine, at the size of
// root_window_size.h. The window is owned by the engine and not shown; the
// caller decides when it appears. Once hidden again (closed), the screens in
// it end.
// Returns null when loading failed (the reasons go to the Qt log).
QQuickWindow *loadRootWindow(QQmlEngine &engine);
