#pragma once

#include <QFuture>
#include <QPromise>
#include <QThread>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

// Runs `work` on a thread of its own and yields its result on the awaiting
// thread, whose event loop turns meanwhile. The work must own what it
// touches: it may outlive the object that awaited it. Its thread is let go
// once the work is done.
template <typename Result> QCoro::Task<Result> onWorkerThread(std::function<Result()> work) {
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    QThread *thread = QThread::create([promise, work = std::move(work)] {
        promise->addResult(work());
        promise->finish();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    co_return co_await future;
}
