#pragma once

#include <exception>

// An error no step expects ends the action quietly for the user; it is told on
// standard error so it is not lost.
void reportUnexpectedFailure(const char *action, const std::exception_ptr &failure);
