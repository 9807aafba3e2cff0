#include "utils.h"

#include "ravlo_engine/engine.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <io.h>
#include <iostream>
#include <memory>

namespace {

// The longest command line Windows accepts; no argument can be longer.
constexpr std::size_t maximumUnits = 32767;

struct LocalFreeDeleter {
    void operator()(wchar_t **arguments) const { LocalFree(arguments); }
};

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

std::vector<std::string> ReadCommandLine() {
    int count = 0;
    const std::unique_ptr<wchar_t *[], LocalFreeDeleter> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count));
    if (!arguments)
        return {};
    std::vector<std::string> result;
    // The first one is the program's own name.
    for (int index = 1; index < count; ++index)
        result.push_back(WideToUtf8(arguments[index]));
    return result;
}

std::string WideToUtf8(const wchar_t *text) {
    if (!text)
        return {};
    const int length = static_cast<int>(wcsnlen(text, maximumUnits));
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, nullptr, 0, nullptr, nullptr);
    if (size == 0)
        return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, result.data(), size, nullptr,
                            nullptr) == 0)
        return {};
    return result;
}
