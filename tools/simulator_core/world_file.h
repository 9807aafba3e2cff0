#pragma once

#include "world.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// The world's JSON state file, shared by every netsh invocation and by the
// simulated world around them. Writers replace the file in one step, so a
// reader without the lock sees either the old or the new world.
namespace WorldFile {

// Names the state file in the environment of a netsh invocation.
inline constexpr char stateVariable[] = "RAVLO_WIFI_SIM_STATE";
// Names a loopback port to tell of every change before the invocation ends.
inline constexpr char noticeVariable[] = "RAVLO_WIFI_SIM_NOTIFY";

// A missing file is a new default world; a broken one is an error.
std::optional<World> load(const QString &path, QString &error);
bool save(const QString &path, const World &world, QString &error);

// The file beside the state file that every netsh invocation locks.
QString lockPath(const QString &path);

// Loads the world, changes it and writes it back under that lock.
bool update(const QString &path, const std::function<void(World &)> &change, QString &error,
            std::chrono::milliseconds lockWait = std::chrono::seconds(10));

} // namespace WorldFile
