#pragma once

#include "ravlo_engine/engine.h"

#include <string>
#include <vector>

// The engine start settings for a data directory beside the program: the
// engine's assets, its Unicode data and the application library in it, the
// application's default entry point, and the given UTF-8 arguments.
engine::EngineProject ProjectForDataDirectory(const std::string &directory,
                                              const std::vector<std::string> &arguments);
