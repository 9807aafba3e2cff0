#pragma once

#include <string>
#include <vector>

// The process's command-line arguments without the program name, as UTF-8.
std::vector<std::string> ReadCommandLine();
