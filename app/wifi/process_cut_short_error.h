#pragma once

#include <QString>

#include <stdexcept>

// A program was started but killed before it finished: it ran past its time
// limit, wrote more than its output limit, or was stopped because the program
// is ending. There is no result to read, as for a program that could not be
// started.
class ProcessCutShortError : public std::runtime_error {
public:
    explicit ProcessCutShortError(const QString &description)
        : std::runtime_error(description.toStdString()) {}
};
