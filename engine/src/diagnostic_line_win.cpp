#include "diagnostic_line.h"

#include <windows.h>

#include <cstdio>
#include <io.h>

void writeDiagnosticLine(const QString &line) {
    std::fflush(stderr);
    // The handle behind the C stream, which the host may have pointed at the
    // console of the command prompt that started it.
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        const QString text = line + QLatin1Char('\n');
        DWORD written = 0;
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()), &written,
                      nullptr);
        return;
    }
    // Redirected to a file or a pipe: bytes, in UTF-8.
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}
