/*
 * Counts check results in totals shared by the whole program and prints each failure under the
 * running case's name, which runCases sets before calling it; a case passes if the failure total
 * did not grow.
 */
#include "check.h"

#include <cstdio>

namespace check {

namespace {

int passedCount = 0;
int failedCount = 0;
const std::string *currentCase = nullptr;

} // namespace

void record(bool passed, const std::string &what, const char *file, int line) {
    if (passed) {
        ++passedCount;
        return;
    }
    ++failedCount;
    std::printf("FAIL %s: %s (%s:%d)\n", currentCase ? currentCase->c_str() : "?", what.c_str(), file, line);
    std::fflush(stdout);
}

int runCases(const std::vector<Case> &cases) {
    for (const Case &testCase : cases) {
        currentCase = &testCase.name;
        const int failedBefore = failedCount;
        testCase.run();
        std::printf("%s %s\n", failedCount == failedBefore ? "ok  " : "FAIL", testCase.name.c_str());
        std::fflush(stdout);
    }
    currentCase = nullptr;
    std::printf("%d passed, %d failed\n", passedCount, failedCount);
    std::fflush(stdout);
    // A run without a single passed check also returns 1, so an empty case list cannot look like
    // success.
    return failedCount == 0 && passedCount > 0 ? 0 : 1;
}

} // namespace check
