#include "engine_project.h"

engine::EngineProject projectForDataFolder(const std::vector<std::string> &arguments) {
    engine::EngineProject project;
    // Relative on purpose: the engine resolves them against the program's folder.
    project.assetDirectory = "data/assets";
    project.icuDataFile = "data/icudtl.dat";
    project.applicationLibrary = "data/app.so";
    project.entryPointArguments = arguments;
    return project;
}
