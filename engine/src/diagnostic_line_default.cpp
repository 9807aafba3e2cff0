#include "diagnostic_line.h"

#include <cstdio>

void writeDiagnosticLine(const QString &line) {
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}
