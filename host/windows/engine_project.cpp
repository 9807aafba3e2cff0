#include "engine_project.h"

engine::EngineProject ProjectForDataDirectory(const std::string &directory,
                                              const std::vector<std::string> &arguments) {
    engine::EngineProject project;
    // Relative on purpose: the engine resolves them against the program's folder.
    project.assetDirectory = directory + "\\assets";
    project.icuDataFile = directory + "\\icudtl.dat";
    project.applicationLibrary = directory + "\\app.so";
    project.entryPointArguments = arguments;
    return project;
}
