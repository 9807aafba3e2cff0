#pragma once

// Windows code page decoding, kept free of Qt so it can be built and tested on
// its own.
#ifdef _WIN32

#include <string>
#include <string_view>

// The code page console programs such as netsh write in: the console's output
// page, or the OEM page when the process has no console.
unsigned int consoleOutputCodePage();

// Text in the given code page to UTF-16. Bytes the page cannot map become the
// page's replacement character; empty input or an unknown page give "".
std::wstring wideFromCodePage(std::string_view bytes, unsigned int codePage);

// UTF-16 to the given code page, as a console program writes its output.
// Characters the page cannot hold become its default character ("?").
std::string codePageFromWide(std::wstring_view text, unsigned int codePage);

#endif
