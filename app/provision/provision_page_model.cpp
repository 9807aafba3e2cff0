#include "provision_page_model.h"

#include "build_settings.h"
#include "common/provision_texts.h"

namespace {

// The wizard case leaves the switch to share the final return, which also gives a value outside
// the enum a valid look.
ProvisionLook::Phase lookOf(ProvisionPhase phase) {
    switch (phase) {
    case ProvisionPhase::wizard:
        break;
    case ProvisionPhase::linking:
        return ProvisionLook::Phase::Linking;
    case ProvisionPhase::done:
        return ProvisionLook::Phase::Done;
    }
    return ProvisionLook::Phase::Wizard;
}

// The row of the chosen strip among the found ones, or -1.
int chosenStripIndexOf(const ProvisionPageState *state) {
    // Looked up by network name; a chosen strip that is no longer in the list also gives -1.
    const std::optional<StripNetwork> selected = state ? state->selectedStrip() : std::nullopt;
    return selected ? int(state->strips().indexOf(selected->ssid)) : -1;
}

} // namespace

ProvisionPageModel::ProvisionPageModel(QObject *parent)
    : QObject(parent)
    , m_stripPasswordPrefix(QString::fromUtf8(BuildSettings::stripPasswordPrefix))
    , m_steps(new ProvisionStepList(this)) {
    // Runs after m_steps exists, since refresh() fills it. With no state yet, this gives a fresh
    // screen's look.
    refresh();
}

void ProvisionPageModel::setState(ProvisionPageState *state) {
    if (state == m_state)
        return;
    // Without this the former state, if still alive, would keep triggering refreshes.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_state = state;
    if (state) {
        // Every change of the state that the look depends on.
        for (auto signal : {&ProvisionPageState::phaseChanged, &ProvisionPageState::stepChanged,
                            &ProvisionPageState::confirmingChanged, &ProvisionPageState::verifyingChanged,
                            &ProvisionPageState::searchingChanged, &ProvisionPageState::sendingChanged,
                            &ProvisionPageState::logsChanged, &ProvisionPageState::stripsChanged,
                            &ProvisionPageState::selectedStripChanged, &ProvisionPageState::routerOkChanged,
                            &ProvisionPageState::secondsLeftChanged, &ProvisionPageState::linkTimedOutChanged,
                            &ProvisionPageState::currentSsidChanged, &ProvisionPageState::routerProofChanged,
                            &ProvisionPageState::stepActivitiesChanged})
            m_connections << connect(state, signal, this, &ProvisionPageModel::refresh);
        // The pointer is already cleared when the state announces its end.
        m_connections << connect(state, &QObject::destroyed, this, [this] {
            // The facts now fall back to their defaults, so the views return to a fresh screen's
            // look. The dead connections stay listed until the next setState(), where
            // disconnecting them does nothing.
            emit stateChanged();
            refresh();
        });
    }
    // Handlers of stateChanged still read the former look; refresh() then announces what differs.
    emit stateChanged();
    refresh();
}

void ProvisionPageModel::setStripPasswordPrefix(const QString &prefix) {
    if (prefix == m_stripPasswordPrefix)
        return;
    m_stripPasswordPrefix = prefix;
    // Also wakes pairingInstruction, which shares this signal and is built from the prefix.
    emit stripPasswordPrefixChanged();
}

QString ProvisionPageModel::pairingInstruction() const {
    return ProvisionPageRules::pairingInstruction(m_stripPasswordPrefix);
}

QString ProvisionPageModel::stripNetworkHint() const {
    return ProvisionPageRules::stripNetworkHint();
}

QString ProvisionPageModel::searchButtonText() const {
    return ProvisionTexts::searchForStrip;
}

QString ProvisionPageModel::linkButtonText() const {
    return ProvisionTexts::linkStrip;
}

QString ProvisionPageModel::logTitle() const {
    return ProvisionTexts::operationLog;
}

QString ProvisionPageModel::historyButtonText() const {
    return ProvisionTexts::journal;
}

template <typename Value>
void ProvisionPageModel::update(Value &shown, const Value &fresh, void (ProvisionPageModel::*announce)()) {
    // The value is stored before the signal goes out, because a binding reads the getter again as
    // soon as it is woken.
    if (shown == fresh)
        return;
    shown = fresh;
    emit(this->*announce)();
}

void ProvisionPageModel::refresh() {
    using namespace ProvisionPageRules;
    const ProvisionPageFacts facts = ProvisionPageFacts::of(m_state);

    update(m_phase, lookOf(facts.phase), &ProvisionPageModel::phaseChanged);
    m_steps->setLooks(stepLooks(facts));
    update(m_focusTarget, ProvisionPageRules::focusTarget(facts), &ProvisionPageModel::focusTargetChanged);
    update(m_routerProof, routerProofLine(facts), &ProvisionPageModel::routerProofChanged);

    const Controls enabled = controls(facts);
    update(m_controls.confirmStrip, enabled.confirmStrip, &ProvisionPageModel::confirmStripEnabledChanged);
    update(m_controls.wifiSettings, enabled.wifiSettings, &ProvisionPageModel::wifiSettingsEnabledChanged);
    update(m_controls.routerFields, enabled.routerFields, &ProvisionPageModel::routerFieldsEnabledChanged);
    update(m_controls.eye, enabled.eye, &ProvisionPageModel::eyeEnabledChanged);
    update(m_controls.verifyShown, enabled.verifyShown, &ProvisionPageModel::verifyRouterShownChanged);
    update(m_controls.verifyRouter, enabled.verifyRouter, &ProvisionPageModel::verifyRouterEnabledChanged);
    update(m_controls.search, enabled.search, &ProvisionPageModel::searchEnabledChanged);
    update(m_controls.stripEntries, enabled.stripEntries, &ProvisionPageModel::stripEntriesEnabledChanged);
    update(m_controls.link, enabled.link, &ProvisionPageModel::linkEnabledChanged);
    update(m_chosenStripIndex, chosenStripIndexOf(m_state), &ProvisionPageModel::chosenStripIndexChanged);

    const Banner network = banner(facts);
    update(m_banner.role, network.role, &ProvisionPageModel::bannerRoleChanged);
    update(m_banner.icon, network.icon, &ProvisionPageModel::bannerIconChanged);
    update(m_banner.text, network.text, &ProvisionPageModel::bannerTextChanged);

    update(m_logPanelShown, facts.hasLogs, &ProvisionPageModel::logPanelShownChanged);
    update(m_linkingForm, ProvisionPageRules::linkingForm(facts), &ProvisionPageModel::linkingFormChanged);
    update(m_ringValue, ProvisionPageRules::ringValue(facts), &ProvisionPageModel::ringValueChanged);
    update(m_timedOutAdvice, ProvisionPageRules::timedOutAdvice(facts),
           &ProvisionPageModel::timedOutAdviceChanged);
    update(m_secondsLeftText, ProvisionPageRules::secondsLeftText(facts),
           &ProvisionPageModel::secondsLeftTextChanged);
}
