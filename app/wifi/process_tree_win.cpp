#include "process_tree.h"

#include <QProcess>

#include <windows.h>

#include <tlhelp32.h>

namespace {

// The program was created suspended; its threads run from here on.
void resumeThreadsOf(DWORD processId) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId)
            continue;
        if (const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID)) {
            ResumeThread(thread);
            CloseHandle(thread);
        }
    }
    CloseHandle(snapshot);
}

} // namespace

ProcessTree::ProcessTree(QProcess &process)
    : m_process(process)
    , m_job(CreateJobObjectW(nullptr, nullptr)) {
    // Suspended until it is in the job, so that nothing it starts is outside.
    m_process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *arguments) { arguments->flags |= CREATE_SUSPENDED; });
}

ProcessTree::~ProcessTree() {
    if (m_job)
        CloseHandle(m_job);
}

void ProcessTree::started() {
    const DWORD id = DWORD(m_process.processId());
    if (id == 0)
        return;
    if (const HANDLE process = OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, id)) {
        if (m_job)
            AssignProcessToJobObject(m_job, process);
        CloseHandle(process);
    }
    // Runs also when it could not join the job: then only the program itself
    // can be killed.
    resumeThreadsOf(id);
}

void ProcessTree::kill() {
    if (m_job)
        TerminateJobObject(m_job, 1);
    m_process.kill();
}
