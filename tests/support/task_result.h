#pragma once

#include <QEventLoop>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// Running a task to its end from a test. QCoro 0.8's waitFor() never returns
// when the task throws, so these helpers settle the task themselves.

namespace task_result_detail {

template <typename T> using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::optional<Stored<T>> &value, std::exception_ptr &failure,
                     QEventLoop &loop, bool &done) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            value.emplace();
        } else {
            value.emplace(co_await task);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
    loop.quit();
}

template <typename T> std::pair<std::optional<Stored<T>>, std::exception_ptr> run(QCoro::Task<T> &&task) {
    QEventLoop loop;
    bool done = false;
    std::optional<Stored<T>> value;
    std::exception_ptr failure;
    settle(std::move(task), value, failure, loop, done);
    if (!done)
        loop.exec();
    return {std::move(value), failure};
}

} // namespace task_result_detail

// Runs the task on a nested event loop and returns its result; rethrows its failure.
template <typename T> T runTask(QCoro::Task<T> &&task) {
    auto [value, failure] = task_result_detail::run(std::move(task));
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

// Runs the task and hands back the exception it ended with, or null.
template <typename T> std::exception_ptr failureOf(QCoro::Task<T> &&task) {
    return task_result_detail::run(std::move(task)).second;
}

// The exception of type E the task ended with, or none when it ended otherwise.
template <typename E, typename T> std::optional<E> failureAs(QCoro::Task<T> &&task) {
    try {
        if (const std::exception_ptr failure = failureOf(std::move(task)))
            std::rethrow_exception(failure);
    } catch (const E &error) {
        return error;
    } catch (...) {
    }
    return std::nullopt;
}
