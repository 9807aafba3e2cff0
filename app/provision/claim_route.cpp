#include "claim_route.h"

#include "common/bidi_isolate.h"
#include "common/precise_sleep.h"
#include "provision/steps/unexpected_failure.h"
#include "wifi/router_stay.h"
#include "wifi/strip_constants.h"
#include "wifi/tcp_probe.h"

#include <QElapsedTimer>
#include <QPointer>

namespace {

// The PC's current network when it reaches the Internet and is not a strip's.
QCoro::Task<std::optional<QString>> networkWithInternet(std::shared_ptr<WifiWindowsService> wifi) {
    const std::optional<QString> ssid = co_await wifi->currentSsid();
    if (!ssid || ssid->startsWith(stripSsidPrefix))
        co_return std::nullopt;
    if (!co_await tcpConnects(wifi->options().internetProbe))
        co_return std::nullopt;
    co_return ssid;
}

QCoro::Task<> leaveRouter(std::shared_ptr<RouterStay> stay) {
    co_await stay->leave();
}

} // namespace

ClaimRoute::ClaimRoute(QObject *parent)
    : QObject(parent) {}

QString ClaimRoute::text() const {
    switch (m_way) {
    case Way::unknown:
        return {};
    case Way::ownNetwork:
        return QStringLiteral("الربط يتم عبر شبكة هذا الكمبيوتر: ") + bidiIsolated(m_ssid);
    case Way::joiningRouter:
        return QStringLiteral("لا إنترنت على هذا الكمبيوتر — جارِ الاتصال براوتر المشترك ") +
               bidiIsolated(m_ssid) + QStringLiteral(" لإتمام الربط...");
    case Way::router:
        return QStringLiteral("الربط يتم عبر راوتر المشترك: ") + bidiIsolated(m_ssid);
    case Way::none:
        return QStringLiteral("لا إنترنت على هذا الكمبيوتر — اتصل بأي شبكة بها إنترنت ليكتمل الربط");
    }
    return {};
}

void ClaimRoute::setWay(Way way, const QString &ssid) {
    if (way == m_way && ssid == m_ssid)
        return;
    m_way = way;
    m_ssid = ssid;
    emit changed();
}

void ClaimRoute::begin(ProvisionContext context, std::shared_ptr<StepReporter> reporter,
                       std::optional<Router> router, std::function<bool()> linking) {
    end();
    m_reporter = reporter;
    findWay(m_run, std::move(context), std::move(reporter), std::move(router), std::move(linking));
}

void ClaimRoute::end() {
    ++m_run;
    setWay(Way::unknown, QString());
    const std::shared_ptr<RouterStay> stay = std::exchange(m_stay, nullptr);
    if (!stay)
        return;
    if (m_reporter)
        m_reporter->addToLog(QStringLiteral("قطع الاتصال براوتر المشترك ") + bidiIsolated(stay->ssid()) +
                             QStringLiteral(" وحذف ملف الاتصال المؤقت"));
    leaveRouter(stay);
}

QCoro::Task<> ClaimRoute::findWay(int run, ProvisionContext context, std::shared_ptr<StepReporter> reporter,
                                  std::optional<Router> router, std::function<bool()> linking) {
    const QPointer<ClaimRoute> self(this);
    const auto stillThisRun = [self, run, linking] { return self && self->m_run == run && linking(); };
    try {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const std::optional<QString> own = co_await networkWithInternet(context.wifi);
            if (!stillThisRun())
                co_return;
            if (own) {
                self->setWay(Way::ownNetwork, *own);
                reporter->addToLog(self->text());
                co_return;
            }
            if (waited.elapsed() >= context.timings.ownNetworkWait.count())
                break;
            co_await sleepPrecisely(context.timings.ownNetworkCheckPause);
            if (!stillThisRun())
                co_return;
        }
        if (!router) {
            self->setWay(Way::none, QString());
            reporter->addToLog(self->text());
            co_return;
        }
        self->setWay(Way::joiningRouter, router->ssid);
        reporter->addToLog(self->text());
        const std::shared_ptr<RouterStay> stay =
            co_await context.wifi->stayOnRouter(router->ssid, router->password, reporter->log());
        router.reset();
        if (!stay) {
            if (stillThisRun())
                self->setWay(Way::none, QString());
            co_return;
        }
        if (!stillThisRun() || !stay->joined()) {
            co_await stay->leave();
            if (stillThisRun()) {
                self->setWay(Way::none, QString());
                reporter->addToLog(QStringLiteral("تعذّر الاتصال براوتر المشترك — اتصل بأي شبكة بها إنترنت "
                                                  "ليكتمل الربط"));
            }
            co_return;
        }
        self->m_stay = stay;
        self->setWay(Way::router, stay->ssid());
        reporter->addToLog(self->text());
    } catch (...) {
        reportUnexpectedFailure("finding a network for the claims", std::current_exception());
    }
}
