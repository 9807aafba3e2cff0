#include "process_identity.h"

#include <windows.h>

std::optional<ProcessIdentity> runningProcessIdentity(qint64 id) {
    if (id <= 0)
        return std::nullopt;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, DWORD(id));
    if (!process) {
        // It exists but may not be looked at (another user's): its start
        // cannot be read, so it is taken as running under an unknown start.
        if (GetLastError() == ERROR_ACCESS_DENIED)
            return ProcessIdentity{id, ProcessIdentity::unknownStart};
        return std::nullopt;
    }
    std::optional<ProcessIdentity> identity;
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT &&
        GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        const qint64 started = (qint64(created.dwHighDateTime) << 32) | qint64(created.dwLowDateTime);
        identity = ProcessIdentity{id, started};
    }
    CloseHandle(process);
    return identity;
}
