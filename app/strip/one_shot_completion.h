#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

// A result that is delivered once and can be awaited by one coroutine. Copies
// share the same result, so whoever completes it (a socket signal, a timer)
// and whoever awaits it may live in different places. The first complete()
// wins; later ones are ignored.
//
// The waiting coroutine is resumed from the event loop, never from inside
// complete(): the completer is often a socket signal, and the resumed code may
// close or delete that very socket.
template <typename T> class OneShotCompletion {
public:
    OneShotCompletion()
        : m_state(std::make_shared<State>()) {}

    // False when a result was already delivered.
    bool complete(T value) const {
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

    bool isCompleted() const { return m_state->value.has_value(); }

    bool operator==(const OneShotCompletion &other) const { return m_state == other.m_state; }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<State> state;

            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> waiter) noexcept { state->waiter = waiter; }
            T await_resume() { return std::move(*state->value); }

            // A frame destroyed while suspended must not be resumed later.
            ~Awaiter() {
                if (state)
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
