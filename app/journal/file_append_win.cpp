/*
 * Appends a line through a handle that may add data and read, but not overwrite. The last byte is
 * read first to decide whether a line feed must go in front, then feed, line and ending go out in
 * one WriteFile. A small owning class supplies the access rights for a file that the call has to
 * create.
 */
#include "file_append.h"

#include <windows.h>

#include <sddl.h>

namespace {

QString systemError() {
    return QStringLiteral("Windows error %1").arg(GetLastError());
}

// Full control for the file's owner and nobody else; inheritance from the folder is cut.
class OwnerOnlySecurity {
public:
    OwnerOnlySecurity() {
        ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;OW)", SDDL_REVISION_1,
                                                             &m_descriptor, nullptr);
        m_attributes.nLength = sizeof(m_attributes);
        m_attributes.lpSecurityDescriptor = m_descriptor;
        m_attributes.bInheritHandle = FALSE;
    }
    // The conversion allocates the descriptor with LocalAlloc, so it is released with LocalFree.
    // Copying is deleted because two copies would free the same block.
    ~OwnerOnlySecurity() { LocalFree(m_descriptor); }
    OwnerOnlySecurity(const OwnerOnlySecurity &) = delete;
    OwnerOnlySecurity &operator=(const OwnerOnlySecurity &) = delete;

    SECURITY_ATTRIBUTES *attributes() { return m_descriptor ? &m_attributes : nullptr; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
};

bool endsWithLineFeed(HANDLE file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart == 0)
        return true;
    // The position is given with the read itself, split into two 32-bit halves. For a file of
    // 4294967297 bytes the last byte is at 4294967296: Offset is 0 and OffsetHigh is 1.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>((size.QuadPart - 1) & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>((size.QuadPart - 1) >> 32);
    char last = 0;
    DWORD read = 0;
    return !ReadFile(file, &last, 1, &read, &at) || read != 1 || last == '\n';
}

} // namespace

bool appendLine(const QString &path, const QByteArray &line, QString &error) {
    // Must live until CreateFileW returns, as the call gets a pointer into it. The rights count
    // only when the file is created; an existing file keeps its own.
    OwnerOnlySecurity security;
    // Without FILE_WRITE_DATA every write goes to the end of the file in one step,
    // also against other processes.
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()),
                                    FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    security.attributes(), OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = systemError();
        return false;
    }
    QByteArray bytes = line;
    if (!bytes.endsWith('\n'))
        bytes.append('\n');
    if (!endsWithLineFeed(file))
        bytes.prepend('\n');
    DWORD written = 0;
    const bool whole =
        WriteFile(file, bytes.constData(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == static_cast<DWORD>(bytes.size());
    if (!whole)
        error = systemError();
    CloseHandle(file);
    return whole;
}
