#pragma once

class QQuickWindow;

// Once the application's window has been closed, it goes from the screen at
// once: the window system is made to take it away before anything may
// block. Only then do the screens in it end, and the clean-ups under way
// (theirs and those of screens left earlier) are finished, each netsh run
// within its time limit, on a window nobody sees: the program may end as
// soon as they return.
void endScreensAfterWindow(QQuickWindow *window);
