#pragma once

#include <string>
#include <vector>

// Attaches to the console of the process that started this one (a command
// prompt) and points standard output and standard error at it, except where
// they were redirected to a file or a pipe. False when there is no such console.
bool AttachParentConsole();

// Creates a console for the process and routes standard output and standard
// error to it (used when a debugger started the program from the desktop).
void OpenDebugConsole();

// The process's command-line arguments without the program name, as UTF-8.
std::vector<std::string> ReadCommandLine();

// UTF-16 to UTF-8. Null, empty or invalid text (an unpaired surrogate) gives
// an empty string; at most 32767 units are converted.
std::string WideToUtf8(const wchar_t *text);
