// Step 1 (joining the strip's access point) and step 3 (finding the strip on it).
#include "common/bidi_isolate.h"
#include "provision/provision_action.h"
#include "provision/provision_page_state.h"
#include "provision/wifi_check_messages.h"

namespace {

// Shared by both ways of succeeding: already being on the strip network and joining it here.
const QString confirmedMessage = QStringLiteral("تم تأكيد الاتصال بشبكة المشترك");

} // namespace

// The body of the confirmation; the caller owns the busy flag.
QCoro::Task<> ProvisionPageState::confirmStripSteps(ProvisionAction action) {
    // Nothing below can work without usable Wi-Fi, so a failed check ends the confirmation; only a
    // missing location permission also opens the settings for it.
    const WifiCheck check = co_await action.wifi->checkWifi();
    if (check != WifiCheck::ok) {
        action.snack(wifiCheckMessage(check));
        if (check == WifiCheck::needsLocationPermission)
            co_await action.wifi->openLocationSettings();
        co_return;
    }

    if (co_await action.onStripNetwork()) {
        const QString ssid = (co_await action.wifi->currentSsid()).value_or(QString());
        // Asked for after the last wait, since the screen can go away during any co_await; a null
        // pointer means there is no state left to update.
        ProvisionPageState *state = action.shown();
        if (!state)
            co_return;
        state->m_stripSsid = ssid;
        state->_log(QStringLiteral("متصل بشبكة المشترك: ") + bidiIsolated(ssid));
        state->setStep(2);
        state->_snack(confirmedMessage, false);
        co_return;
    }

    action.logLine(QStringLiteral("البحث عن شبكة المشترك للاتصال التلقائي..."));
    const QList<StripNetwork> found = co_await action.wifi->scanForStrips();
    if (found.isEmpty()) {
        action.snack(
            QStringLiteral("لم يتم العثور على شبكة المشترك. تأكد أنه في وضع الإقران ثم اتصل بشبكة ") +
            bidiLeftToRight(stripSsidPattern) +
            QStringLiteral(" يدويًا من إعدادات الواي فاي واضغط تأكيد مجددًا."));
        co_await action.wifi->openWifiSettings();
        co_return;
    }

    for (const StripNetwork &strip : found) {
        if (!co_await action.wifi->connectToStrip(strip.ssid, action.log(), action.joinProgress()))
            continue;
        // Joining is not enough: a strip whose port stays silent is passed over and the next one
        // found is tried.
        if (!co_await probeStripPort(action.stripProbe))
            continue;
        if (ProvisionPageState *state = action.shown()) {
            state->m_stripSsid = strip.ssid;
            state->_log(QStringLiteral("تم الاتصال بشبكة المشترك: ") + bidiIsolated(strip.ssid));
            state->setStep(2);
            state->_snack(confirmedMessage, false);
        }
        // Outside the check above, so a strip that was reached ends the loop even when the screen
        // is gone; otherwise the PC would be moved on to the next strip.
        co_return;
    }
    // Reached only when each strip found failed to join or to answer. The list was checked for
    // emptiness above, so first() is valid.
    action.snack(QStringLiteral("تعذّر الاتصال تلقائيًا — اتصل يدويًا بشبكة ") +
                 bidiIsolated(found.first().ssid) +
                 QStringLiteral(" من إعدادات الواي فاي ثم اضغط تأكيد مجددًا."));
    co_await action.wifi->openWifiSettings();
}

// The body of the search; _search() owns the busy flag and catches what is thrown here. It returns
// early when the strip cannot be reached, or when the screen has gone before the result can be
// recorded.
QCoro::Task<> ProvisionPageState::searchSteps(ProvisionAction action) {
    if (!co_await action.onStripNetwork()) {
        // Usually the router check could not bring the PC back: join the strip again.
        const QString stripSsid = action.shown() ? action.shown()->stripSsid() : QString();
        bool reachable = false;
        // With no name recorded, or no screen to read it from, there is nothing to rejoin:
        // reachable stays false and the technician is sent to the Wi-Fi settings.
        if (!stripSsid.isEmpty()) {
            co_await action.wifi->connectToStrip(stripSsid, action.log(), action.joinProgress());
            // The probe alone decides, whatever the join reported.
            reachable = co_await probeStripPort(action.stripProbe);
        }
        if (!reachable) {
            action.snack(
                QStringLiteral("الكمبيوتر ليس متصلًا بشبكة المشترك — أعد الاتصال بها من إعدادات الواي فاي "
                               "ثم حاول مجددًا."));
            co_await action.wifi->openWifiSettings();
            co_return;
        }
    }

    const std::optional<QString> current = co_await action.wifi->currentSsid();
    ProvisionPageState *state = action.shown();
    if (!state)
        co_return;
    QString ssid = current.value_or(state->stripSsid());
    // Covers a PC that reports another network's name while the strip answered on its port, and an
    // empty recorded name: both are shown as the wildcard pattern.
    if (!ssid.startsWith(stripSsidPrefix))
        ssid = stripSsidPattern;
    const StripNetwork strip{ssid};
    state->setStrips(QList<StripNetwork>(1, strip), strip);
    // The step only moves forward: a search at step 3 goes on to 4, while one repeated at step 5
    // stays there.
    if (state->step() < 4)
        state->setStep(4);
    state->_log(QStringLiteral("تم العثور على المشترك: ") + bidiIsolated(ssid));
}

QCoro::Task<> ProvisionPageState::_confirmStrip() {
    const ProvisionAction action(this, 1);
    // The first confirmation starts the provisioning's clock.
    m_stageClock.enter(currentStage(), m_dependencies.now());
    setConfirming(true);
    action.showActivity(QStringLiteral("فحص الواي فاي في هذا الكمبيوتر..."));
    try {
        co_await confirmStripSteps(action);
    } catch (...) {
        // Caught here so that an exception still reaches the code below, which ends the busy
        // state.
        reportUnexpectedFailure("confirming the strip network", std::current_exception());
    }
    // Goes through the action rather than `this`, because the page state may no longer exist after
    // the wait.
    if (ProvisionPageState *state = action.shown())
        state->setConfirming(false);
}

QCoro::Task<> ProvisionPageState::_search() {
    const ProvisionAction action(this, 3);
    setSearching(true);
    action.showActivity(QStringLiteral("التأكد من الاتصال بشبكة المشترك..."));
    // Results of an earlier search are dropped before the new one starts, so a search that fails
    // leaves the list empty.
    setStrips(QList<StripNetwork>(), std::nullopt);
    try {
        co_await searchSteps(action);
    } catch (...) {
        reportUnexpectedFailure("searching for the strip", std::current_exception());
    }
    if (ProvisionPageState *state = action.shown())
        state->setSearching(false);
}
