#pragma once

// A small assertion helper for the Win32 test programs: each check prints a
// line only when it fails; the summary prints "N passed, M failed" and gives
// the exit code.

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace check {

struct Case {
    std::string name;
    std::function<void()> run;
};

// Runs the cases in order, each named in the output, and returns the exit code.
int runCases(const std::vector<Case> &cases);

void record(bool passed, const std::string &what, const char *file, int line);

template <typename Actual, typename Expected>
void recordEqual(const Actual &actual, const Expected &expected, const char *actualText, const char *file,
                 int line) {
    const bool passed = actual == expected;
    std::ostringstream what;
    what << actualText;
    if (!passed)
        what << ": got " << actual << ", expected " << expected;
    record(passed, what.str(), file, line);
}

} // namespace check

#define CHECK(condition) ::check::record(static_cast<bool>(condition), #condition, __FILE__, __LINE__)
#define CHECK_EQUAL(actual, expected) ::check::recordEqual((actual), (expected), #actual, __FILE__, __LINE__)
