#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

// A value that arrives once, later, from outside the waiting coroutine: the
// answer of a dialog, the closing of a page. The waiter keeps the completion
// alive through a shared pointer in its own frame; whoever delivers the value
// needs only a weak reference.
//
// The waiter is resumed from the event loop, never inside complete(): the
// caller may be a destructor or a QML handler that must finish first.
template <typename T = std::monostate> class Completion : public std::enable_shared_from_this<Completion<T>> {
public:
    Completion() = default;
    Completion(const Completion &) = delete;
    Completion &operator=(const Completion &) = delete;

    // The first value wins; later ones are ignored.
    void complete(T value) {
        if (m_value)
            return;
        m_value.emplace(std::move(value));
        if (!m_waiter)
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self = this->shared_from_this()] {
                if (const auto waiter = std::exchange(self->m_waiter, {}))
                    waiter.resume();
            },
            Qt::QueuedConnection);
    }

    bool isComplete() const { return m_value.has_value(); }

    // The awaiter refers to the completion through a shared pointer: GCC 12
    // may copy an awaiter, so it must hold no state of its own.
    auto operator co_await() {
        struct Awaiter {
            std::shared_ptr<Completion> completion;

            bool await_ready() const noexcept { return completion->m_value.has_value(); }
            void await_suspend(std::coroutine_handle<> waiter) noexcept { completion->m_waiter = waiter; }
            T await_resume() { return std::move(*completion->m_value); }
        };
        return Awaiter{this->shared_from_this()};
    }

private:
    std::optional<T> m_value;
    std::coroutine_handle<> m_waiter;
};

// Completes a pending completion, if there still is one, and forgets it.
template <typename T> void completeAndForget(std::weak_ptr<Completion<T>> &pending, T value) {
    if (const auto completion = std::exchange(pending, {}).lock())
        completion->complete(std::move(value));
}
