/*
 * Converts UTF-16 to UTF-8 in two passes: the first WideCharToMultiByte call measures the output,
 * the second fills a string of exactly that size.
 */
#include "wide_text.h"

#include <windows.h>

#include <cwchar>

namespace {

// The longest command line Windows accepts; no argument can be longer.
constexpr std::size_t maximumUnits = 32767;

} // namespace

std::string WideToUtf8(const wchar_t *text) {
    if (!text)
        return {};
    // Passing an explicit length keeps the terminator out of the result.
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
