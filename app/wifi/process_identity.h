#pragma once

#include <QtGlobal>

#include <optional>

// A process told apart from any later one that gets the same id: its id and
// the moment it started, as the system counts it.
struct ProcessIdentity {
    static constexpr qint64 unknownStart = -1;

    qint64 id = 0;
    qint64 started = 0; // unknownStart where the system would not tell

    bool operator==(const ProcessIdentity &) const = default;
};

ProcessIdentity currentProcessIdentity();

// The process running under this id now; none when there is none, or it has
// ended and only waits to be reaped.
std::optional<ProcessIdentity> runningProcessIdentity(qint64 id);

// Whether that very process still runs; a process under the same id whose
// start cannot be read counts as that one.
bool isRunning(const ProcessIdentity &process);
