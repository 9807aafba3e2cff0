/*
 * Drives the screen's state through one provisioning and measures the wall and processor time it
 * took. Each step is awaited and the state then checked before the next, so a step that falls
 * short skips to the closing readings and is reported in the failure text rather than thrown.
 */
#include "provisioning_run.h"

#include "bench_measures.h"

#include <QCoro/QCoroSignal>

#include <memory>

QCoro::Task<ProvisioningRun> provisionOnce(ProvisionPageState *state, RouterCredentials router) {
    ProvisioningRun run;
    // Shared with the lambda, because the connection would outlive this coroutine's locals if the
    // coroutine were destroyed while suspended.
    auto errors = std::make_shared<QStringList>();
    const QMetaObject::Connection watch = QObject::connect(state, &ProvisionPageState::messageRequested,
                                                           state, [errors](const QString &text, bool error) {
                                                               if (error)
                                                                   errors->append(text);
                                                           });

    const std::int64_t started = BenchMeasures::monotonicNanoseconds();
    const std::int64_t uiThreadBefore = BenchMeasures::threadProcessorNanoseconds();
    const std::int64_t processBefore = BenchMeasures::processProcessorNanoseconds();
    const std::int64_t childrenBefore = BenchMeasures::childrenProcessorNanoseconds();
    co_await state->_confirmStrip();
    if (state->step() == 2) {
        state->setRouterSsid(router.ssid);
        state->setRouterPassword(router.passphrase);
        co_await state->_verifyRouter();
    }
    if (state->routerOk())
        co_await state->_search();
    if (state->step() == 4)
        co_await state->_link();
    // The phase is tested before every wait: linking may already have ended inside _link(), and a
    // change to another phase need not be the last one.
    while (state->phase() == ProvisionPhase::linking)
        co_await qCoro(state, &ProvisionPageState::phaseChanged);
    run.wallNanoseconds = BenchMeasures::monotonicNanoseconds() - started;
    run.uiThreadNanoseconds = BenchMeasures::threadProcessorNanoseconds() - uiThreadBefore;
    run.processNanoseconds = BenchMeasures::processProcessorNanoseconds() - processBefore;
    run.childrenNanoseconds = BenchMeasures::childrenProcessorNanoseconds() - childrenBefore;
    QObject::disconnect(watch);

    // Error messages come first, so a run that reached the done phase still fails if one was
    // raised on the way.
    if (!errors->isEmpty())
        run.failure = errors->join(QStringLiteral(" / "));
    else if (state->phase() != ProvisionPhase::done)
        run.failure =
            QStringLiteral("stopped at step %1, phase %2").arg(state->step()).arg(state->phaseText());
    co_return run;
}
