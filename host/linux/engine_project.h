#pragma once

#include "ravlo_engine/engine.h"

#include <string>
#include <vector>

// The engine start settings for the "data" folder beside the program, with
// the program's arguments (without its name) as UTF-8 strings.
engine::EngineProject projectForDataFolder(const std::vector<std::string> &arguments);
