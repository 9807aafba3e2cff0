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

} // namespace

void OpenDebugConsole() {
    if (!AllocConsole())
        return;
    FILE *unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    engine::resyncOutputStreams();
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
