#pragma once

#include <QString>

#include <chrono>

// An exclusive lock on a file, held by the operating system for the open
// file: it goes with the process that holds it, however that process ends.
// A netsh run killed half way through its change (the app stops its runs
// when it cleans up) must not keep every later run waiting, as a lock file
// whose content says who holds it would until it is judged stale.
class StateFileLock {
public:
    explicit StateFileLock(QString path);
    ~StateFileLock();

    StateFileLock(const StateFileLock &) = delete;
    StateFileLock &operator=(const StateFileLock &) = delete;

    // Takes the lock if nobody holds it; never waits.
    bool tryLock();
    // Tries again every millisecond until the lock is taken or the wait is
    // over: netsh runs overlap all the time and a real netsh does not keep
    // the other one waiting long.
    bool lockWithin(std::chrono::milliseconds wait);
    void unlock();

    QString errorString() const { return m_error; }

private:
    bool open();
    // Takes the lock on the opened file, or sets the error when it is not
    // merely held by somebody else.
    bool lockOpenFile();

    QString m_path;
    QString m_error;
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_descriptor = -1;
#endif
    bool m_locked = false;
};
