#pragma once

#include "world.h"

#include <QString>
#include <QStringList>

// What one invocation prints on standard output and the exit code it ends with.
struct Reply {
    QString output;
    int exitCode = 0;
    int hangMilliseconds = 0; // how long to wait before printing, the world written
};

// Carries out one `netsh` invocation against the world and records it.
// Arguments are as the program received them: "key=\"value\"" items may still
// carry their quotes.
Reply runNetshCommand(World &world, const QStringList &arguments);
