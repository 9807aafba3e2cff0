#include "state_file_lock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

StateFileLock::StateFileLock(QString path)
    : m_path(std::move(path)) {}

StateFileLock::~StateFileLock() {
    unlock();
}

bool StateFileLock::tryLock() {
    if (m_locked)
        return true;
    m_locked = open() && lockOpenFile();
    return m_locked;
}

bool StateFileLock::lockWithin(std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    while (!tryLock()) {
        if (!m_error.isEmpty() || deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

#ifdef Q_OS_WIN

bool StateFileLock::open() {
    if (m_handle)
        return true;
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t *>(m_path.utf16()), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        m_error = QStringLiteral("%1: cannot open (error %2)").arg(m_path).arg(GetLastError());
        return false;
    }
    m_handle = handle;
    return true;
}

bool StateFileLock::lockOpenFile() {
    OVERLAPPED start = {};
    if (LockFileEx(m_handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start))
        return true;
    if (const DWORD error = GetLastError(); error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING)
        m_error = QStringLiteral("%1: cannot lock (error %2)").arg(m_path).arg(error);
    return false;
}

void StateFileLock::unlock() {
    if (!m_handle)
        return;
    if (m_locked) {
        OVERLAPPED start = {};
        UnlockFileEx(m_handle, 0, 1, 0, &start);
        m_locked = false;
    }
    CloseHandle(m_handle);
    m_handle = nullptr;
}

#else

bool StateFileLock::open() {
    if (m_descriptor >= 0)
        return true;
    // Not inherited: a program started while the lock is held must not keep it.
    m_descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_descriptor < 0) {
        m_error = QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool StateFileLock::lockOpenFile() {
    // A lock of the open file, like flock's, but a record lock on the file's
    // first byte: that is the lock Wine takes on behalf of a Windows program's
    // LockFileEx, so the Windows netsh simulator run under Wine and the world
    // on Linux keep out of each other's way. flock and record locks never meet.
    struct flock firstByte = {};
    firstByte.l_type = F_WRLCK;
    firstByte.l_whence = SEEK_SET;
    firstByte.l_start = 0;
    firstByte.l_len = 1;
    if (::fcntl(m_descriptor, F_OFD_SETLK, &firstByte) == 0)
        return true;
    if (errno != EAGAIN && errno != EACCES && errno != EINTR)
        m_error = QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

void StateFileLock::unlock() {
    if (m_descriptor < 0)
        return;
    // Closing the file lets go of the lock.
    ::close(m_descriptor);
    m_descriptor = -1;
    m_locked = false;
}

#endif
