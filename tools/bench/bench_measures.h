#pragma once

#include <QJsonObject>

#include <cstdint>

// What the benchmark programs read about themselves, and how they report it:
// one JSON object per line on standard output, read by run_bench.py.
namespace BenchMeasures {

// Nanoseconds on the system-wide monotonic clock, so that moments noted by
// different processes (and by the Python driver) compare directly.
std::int64_t monotonicNanoseconds();

// Processor time (user and system) used so far by the calling thread, by the
// whole process, and by the child processes that have ended and been waited
// for, in nanoseconds.
std::int64_t threadProcessorNanoseconds();
std::int64_t processProcessorNanoseconds();
std::int64_t childrenProcessorNanoseconds();

// Resident set size of this process in KiB (VmRSS); 0 when it cannot be read.
std::int64_t residentKibibytes();

void printReport(const QJsonObject &report);

} // namespace BenchMeasures
