#include "provision_action.h"

#include <QDebug>

ProvisionAction::ProvisionAction(ProvisionPageState *state)
    : page(state)
    , wifi(state->m_wifi)
    , service(state->m_service)
    , api(state->m_dependencies.api)
    , stripProbe(state->m_wifi->options().stripProbe)
    , timings(state->m_dependencies.timings) {}

ProvisionPageState *ProvisionAction::shown() const {
    return page && page->isShown() ? page.data() : nullptr;
}

LogCallback ProvisionAction::log() const {
    return [page = page](const QString &line) {
        if (page)
            page->_log(line);
    };
}

void ProvisionAction::logLine(const QString &text) const {
    if (ProvisionPageState *state = shown())
        state->_log(text);
}

void ProvisionAction::snack(const QString &text, bool error) const {
    if (ProvisionPageState *state = shown())
        state->_snack(text, error);
}

QCoro::Task<bool> ProvisionAction::onStripNetwork() const {
    const auto wifiService = wifi;
    const TcpEndpoint probe = stripProbe;
    if (co_await wifiService->isConnectedToStrip())
        co_return true;
    co_return co_await probeStripPort(probe);
}

void reportUnexpectedFailure(const char *action, const std::exception_ptr &failure) {
    QString reason = QStringLiteral("unknown error");
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        reason = QString::fromUtf8(error.what());
    } catch (...) {
    }
    qWarning().noquote() << "provisioning:" << action << "stopped by an unexpected error:" << reason;
}
