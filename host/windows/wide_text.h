#pragma once

#include <string>

// UTF-16 to UTF-8. Null, empty or invalid text (an unpaired surrogate) gives
// an empty string; at most 32767 units are converted.
std::string WideToUtf8(const wchar_t *text);
