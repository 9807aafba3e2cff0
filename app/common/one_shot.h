#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

// A value that arrives once, later, from outside the coroutine that waits for
// it: a socket's signal, a timer, the answer of a dialog. Copies share one
// result, so whoever delivers it (a signal handler, an owning object) and the
// one coroutine that awaits it may live in different places. The first value
// wins; later ones are ignored. A value that came before anyone awaits is
// taken without suspending.
//
// The waiting coroutine is resumed from the event loop, never from inside
// complete(): the deliverer may be a destructor, a QML handler or a socket's
// signal, and the resumed code may delete that very object.
//
// Signals are turned into a one-shot rather than awaited with QCoro 0.8's own
// signal awaiting: that passes private signal arguments on as null references,
// and a signal emitted twice before its first queued call arrives reaches an
// awaiter that is gone.
//
// Lifetimes:
// - The waiting coroutine may be destroyed while it waits: a value delivered
//   later, or one whose resumption is already queued, resumes nothing.
// - Dropping a copy while a coroutine waits changes nothing, since the waiter
//   holds the shared result. A wait that no remaining copy can end is never
//   resumed, so an owner that goes away without delivering (a dialog, a
//   screen) completes its one-shot first with its "none" value.
template <typename T = std::monostate> class OneShot {
public:
    OneShot()
        : m_state(std::make_shared<State>()) {}

    // False when a value was already delivered.
    bool complete(T value = T{}) const {
        if (m_state->value)
            return false;
        m_state->value.emplace(std::move(value));
        if (m_state->waiter) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [state = m_state] {
                    if (const std::coroutine_handle<> waiter = std::exchange(state->waiter, {}))
                        waiter.resume();
                },
                Qt::QueuedConnection);
        }
        return true;
    }

    bool isComplete() const { return m_state->value.has_value(); }

    bool operator==(const OneShot &other) const { return m_state == other.m_state; }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<State> state;
            std::coroutine_handle<> suspended = {};

            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> waiter) noexcept {
                suspended = waiter;
                state->waiter = waiter;
            }
            T await_resume() { return std::move(*state->value); }

            // Lives in the waiting frame, so it goes when the frame goes: a
            // frame destroyed while suspended is forgotten. Only the awaiter
            // that suspended forgets it, should the compiler copy awaiters.
            ~Awaiter() {
                if (state && suspended && state->waiter == suspended)
                    state->waiter = {};
            }
        };
        return Awaiter{m_state};
    }

private:
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };

    std::shared_ptr<State> m_state;
};

// Completes a pending one-shot, if there is one, and forgets it.
template <typename T> void completeAndForget(std::optional<OneShot<T>> &pending, T value) {
    if (const std::optional<OneShot<T>> taken = std::exchange(pending, std::nullopt))
        taken->complete(std::move(value));
}
