#pragma once

// Where a program of the GUI subsystem sends its diagnostics: its standard
// streams lead nowhere unless they are pointed at a console.

// Attaches to the console of the process that started this one (a command
// prompt) and points standard output and standard error at it, except where
// they were redirected to a file or a pipe. False when there is no such console.
bool AttachParentConsole();

// Creates a console for the process and routes standard output and standard
// error to it (used when a debugger started the program from the desktop).
void OpenDebugConsole();
