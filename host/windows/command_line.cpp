/*
 * Has Windows split the process's wide command line, then converts what follows the program name
 * to UTF-8.
 */
#include "command_line.h"

#include "wide_text.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>

namespace {

// The split arguments come as one block, so a single LocalFree releases them all.
struct LocalFreeDeleter {
    void operator()(wchar_t **arguments) const { LocalFree(arguments); }
};

} // namespace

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
