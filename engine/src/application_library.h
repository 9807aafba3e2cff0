#pragma once

#include "ravlo_engine/engine.h"

#include <QString>

class QQuickWindow;

namespace engine {

// Loads the application library of a project (never unloaded: its code runs
// for the rest of the process), calls its entry point with the project's
// arguments and returns the root window the application brought up, or null
// with a reason in *failure.
QQuickWindow *startApplication(const EngineProject &project, QString *failure);

// A project path made absolute against the folder of the running program.
QString resolveProjectPath(const std::string &path);

} // namespace engine
