#pragma once

#include <QString>

#include <stdexcept>

// A program could not be started at all (missing, not executable, no
// resources). A program that starts and fails is reported by its exit code.
class ProcessStartError : public std::runtime_error {
public:
    explicit ProcessStartError(const QString &description)
        : std::runtime_error(description.toStdString()) {}
};
