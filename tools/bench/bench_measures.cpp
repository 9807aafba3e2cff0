/*
 * Reads the process's clocks and resident memory and prints a benchmark's results as one line of
 * JSON. Times come out in whole nanoseconds whether the system gives nanoseconds or microseconds,
 * so readings of one clock can be subtracted. Nothing is kept between calls.
 */
#include "bench_measures.h"

#include <QJsonDocument>

#include <cstdio>
#include <cstring>
#include <ctime>

#include <sys/resource.h>

namespace BenchMeasures {

namespace {

std::int64_t clockNanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t nanoseconds(const timeval &time) {
    return std::int64_t(time.tv_sec) * 1'000'000'000 + std::int64_t(time.tv_usec) * 1'000;
}

} // namespace

std::int64_t monotonicNanoseconds() {
    return clockNanoseconds(CLOCK_MONOTONIC);
}

std::int64_t threadProcessorNanoseconds() {
    return clockNanoseconds(CLOCK_THREAD_CPUTIME_ID);
}

std::int64_t processProcessorNanoseconds() {
    return clockNanoseconds(CLOCK_PROCESS_CPUTIME_ID);
}

// Counts children that have ended and been waited for; one still running adds nothing yet.
std::int64_t childrenProcessorNanoseconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return nanoseconds(usage.ru_utime) + nanoseconds(usage.ru_stime);
}

std::int64_t residentKibibytes() {
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long long kibibytes = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            // For "VmRSS:   5120 kB" this skips the six-character label and the blanks and reads
            // 5120. Without such a line the result stays 0.
            std::sscanf(line + 6, "%lld", &kibibytes);
            break;
        }
    }
    std::fclose(status);
    return kibibytes;
}

void printReport(const QJsonObject &report) {
    const QByteArray line = QJsonDocument(report).toJson(QJsonDocument::Compact);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace BenchMeasures
