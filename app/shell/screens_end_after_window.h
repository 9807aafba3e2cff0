#pragma once

class QQuickWindow;

// Once the application's window has been closed, it goes from the screen at
// once: the window system is made to take it away before anything may
// block. Only then do the screens in it end, and with them their clean-ups,
// which wait for netsh within their time limits on a window nobody sees.
void endScreensAfterWindow(QQuickWindow *window);
