#pragma once

#include <QString>

#include <functional>

// Receives one line of progress for the operation log. Services write through
// it; the provisioning screen passes its own log writer.
using LogCallback = std::function<void(const QString &line)>;
