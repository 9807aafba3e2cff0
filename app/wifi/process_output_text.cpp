/*
 * Turns a child process's raw bytes into a QString, by way of a wide string on Windows.
 */
#include "process_output_text.h"

#ifdef _WIN32
#include "code_page_text.h"

#include <string_view>
#endif

QString decodeProcessOutput(const QByteArray &bytes) {
#ifdef _WIN32
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return QString::fromStdWString(wideFromCodePage(view, consoleOutputCodePage()));
#else
    return QString::fromLocal8Bit(bytes);
#endif
}
