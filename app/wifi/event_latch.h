#pragma once

#include <QObject>

#include <coroutine>

// Lets a coroutine wait for something a QObject signals, e.g. a process that
// ended or a socket that settled: connect the signals to open(), then
// `co_await latch.opened()`. It opens once; the waiting coroutine is resumed
// from the event loop, never inside the signal's emission, and not at all once
// the latch is gone. QCoro 0.8's signal awaiting is avoided on purpose: it
// passes private signal arguments on as null references, and a signal emitted
// twice before its first queued call arrives reaches an awaiter that is gone.
class EventLatch : public QObject {
public:
    class Awaiter {
    public:
        explicit Awaiter(EventLatch &latch)
            : m_latch(latch) {}
        bool await_ready() const noexcept { return m_latch.m_open; }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { m_latch.m_waiting = waiting; }
        void await_resume() const noexcept {}

    private:
        EventLatch &m_latch;
    };

    void open();
    Awaiter opened() { return Awaiter(*this); }

private:
    bool m_open = false;
    std::coroutine_handle<> m_waiting;
};
