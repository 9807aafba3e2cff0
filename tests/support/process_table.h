#pragma once

#include <QtGlobal>

// Looks at other processes by their id, where the system lets a test do so
// (Linux's /proc, Windows' process handles).

// False where processRunning() cannot tell.
bool processTableReadable();
// Not running: gone, or ended and only waiting to be reaped.
bool processRunning(qint64 id);
void killProcess(qint64 id);
