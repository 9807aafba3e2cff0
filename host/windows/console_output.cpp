#include "console_output.h"

#include "ravlo_engine/engine.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace {

// A program of the GUI subsystem starts with standard streams that lead
// nowhere, also when it is attached to a console later: the C runtime set
// them up at start. Output redirected by the caller is kept.
bool IsRedirected(DWORD standardHandle) {
    const HANDLE handle = GetStdHandle(standardHandle);
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return false;
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

// Points a standard stream at the console; where that fails, its descriptor
// at least follows standard output. The stream tells the outcome:
// mingw-w64's freopen_s reports success when freopen failed without errno.
void ReopenOnConsole(FILE *stream, int descriptor) {
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0 || !reopened)
        _dup2(_fileno(stdout), descriptor);
}

// The program's own streams and the engine's follow the reopened ones.
void ResyncStreams() {
    std::ios::sync_with_stdio();
    engine::resyncOutputStreams();
}

} // namespace

bool AttachParentConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    if (!IsRedirected(STD_OUTPUT_HANDLE))
        ReopenOnConsole(stdout, 1);
    if (!IsRedirected(STD_ERROR_HANDLE))
        ReopenOnConsole(stderr, 2);
    ResyncStreams();
    return true;
}

void OpenDebugConsole() {
    if (!AllocConsole())
        return;
    ReopenOnConsole(stdout, 1);
    ReopenOnConsole(stderr, 2);
    ResyncStreams();
}
