/*
 * Keeps the values the provisioning screen shows and brings them up to date whenever the watched
 * state signals a change. setState() moves the signal connections from the old state to the new
 * one, and each signal leads to refresh(). That takes one snapshot of facts, passes it through the
 * screen rules and hands every result to update(), which stores and announces only what differs.
 * The step list gets its looks in the same pass and reports its own row changes. The password
 * prefix stands apart from this path, as it does not depend on the state.
 */
#include "provision_screen_model.h"

#include "build_settings.h"

namespace {

// The wizard case leaves the switch for the last return, so a value outside the enumeration also
// gives the wizard look.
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

// For each found strip, in list order: whether it is the chosen one.
QList<bool> stripsChosen(const ProvisionPageState *state) {
    QList<bool> chosen;
    if (!state)
        return chosen;
    // Strips are matched by ssid. With A, B and C found and B selected, the result is false, true,
    // false; with no selection, or one that is no longer in the list, every entry is false.
    const std::optional<StripNetwork> selected = state->selectedStrip();
    for (const QString &ssid : state->strips())
        chosen << (selected && selected->ssid == ssid);
    return chosen;
}

} // namespace

ProvisionScreenModel::ProvisionScreenModel(QObject *parent)
    : QObject(parent)
    , m_stripPasswordPrefix(QString::fromUtf8(BuildSettings::stripPasswordPrefix))
    , m_steps(new ProvisionStepList(this)) {
    // Fills the shown values for the case of no state. m_steps has to exist by now, because
    // refresh() passes it the step looks.
    refresh();
}

void ProvisionScreenModel::setState(ProvisionPageState *state) {
    // Setting the same state again must not reach the connecting code below, or each signal would
    // be connected twice.
    if (state == m_state)
        return;
    // Only the connections made here are cut, through their stored handles, so other links between
    // the two objects stay intact.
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
            m_connections << connect(state, signal, this, &ProvisionScreenModel::refresh);
        // The pointer is already cleared when the state announces its end.
        m_connections << connect(state, &QObject::destroyed, this, [this] {
            // state() reads as null from here on. Listeners hear of that first, then the shown
            // values fall back to those for no state.
            emit stateChanged();
            refresh();
        });
    }
    // Reached for a null state too, so detaching also resets the look. m_state is already
    // replaced, so a slot that reads state() gets the new one.
    emit stateChanged();
    refresh();
}

// No refresh() is needed: among the shown values only the pairing instruction uses the prefix, and
// it is built anew on each read.
void ProvisionScreenModel::setStripPasswordPrefix(const QString &prefix) {
    if (prefix == m_stripPasswordPrefix)
        return;
    m_stripPasswordPrefix = prefix;
    emit stripPasswordPrefixChanged();
}

QString ProvisionScreenModel::pairingInstruction() const {
    return ProvisionScreenRules::pairingInstruction(m_stripPasswordPrefix);
}

QString ProvisionScreenModel::stripNetworkHint() const {
    return ProvisionScreenRules::stripNetworkHint();
}

// Both arguments must have the same type, since Value is deduced from each of them.
template <typename Value>
void ProvisionScreenModel::update(Value &shown, const Value &fresh,
                                  void (ProvisionScreenModel::*announce)()) {
    if (shown == fresh)
        return;
    // Stored before the signal goes out, so a slot that calls the getter reads the new value.
    shown = fresh;
    emit(this->*announce)();
}

void ProvisionScreenModel::refresh() {
    using namespace ProvisionScreenRules;
    // One snapshot serves the whole pass, so the rules all judge the same facts. The signals still
    // go out one by one, so a slot called midway can meet values further down that are not yet
    // updated.
    const ProvisionScreenFacts facts = ProvisionScreenFacts::of(m_state);

    update(m_phase, lookOf(facts.phase), &ProvisionScreenModel::phaseChanged);
    m_steps->setLooks(stepLooks(facts));
    // The namespace is spelled out because the class has a member of the same name, which would
    // hide the rule. The same holds for linkingForm and ringValue below.
    update(m_focusTarget, ProvisionScreenRules::focusTarget(facts),
           &ProvisionScreenModel::focusTargetChanged);
    update(m_routerProof, routerProofLine(facts), &ProvisionScreenModel::routerProofChanged);

    const Controls enabled = controls(facts);
    update(m_controls.confirmStrip, enabled.confirmStrip, &ProvisionScreenModel::confirmStripEnabledChanged);
    update(m_controls.wifiSettings, enabled.wifiSettings, &ProvisionScreenModel::wifiSettingsEnabledChanged);
    update(m_controls.routerFields, enabled.routerFields, &ProvisionScreenModel::routerFieldsEnabledChanged);
    update(m_controls.eye, enabled.eye, &ProvisionScreenModel::eyeEnabledChanged);
    update(m_controls.verifyShown, enabled.verifyShown, &ProvisionScreenModel::verifyRouterShownChanged);
    update(m_controls.verifyRouter, enabled.verifyRouter, &ProvisionScreenModel::verifyRouterEnabledChanged);
    update(m_controls.search, enabled.search, &ProvisionScreenModel::searchEnabledChanged);
    update(m_controls.stripEntries, enabled.stripEntries, &ProvisionScreenModel::stripEntriesEnabledChanged);
    update(m_controls.link, enabled.link, &ProvisionScreenModel::linkEnabledChanged);
    update(m_stripChosen, stripsChosen(m_state), &ProvisionScreenModel::stripChosenChanged);

    // The parts are compared separately: moving from one ordinary network to another changes the
    // text but leaves the role and icon unannounced.
    const Banner network = banner(facts);
    update(m_banner.role, network.role, &ProvisionScreenModel::bannerRoleChanged);
    update(m_banner.icon, network.icon, &ProvisionScreenModel::bannerIconChanged);
    update(m_banner.text, network.text, &ProvisionScreenModel::bannerTextChanged);

    update(m_logPanelShown, facts.hasLogs, &ProvisionScreenModel::logPanelShownChanged);
    update(m_linkingForm, ProvisionScreenRules::linkingForm(facts),
           &ProvisionScreenModel::linkingFormChanged);
    update(m_ringValue, ProvisionScreenRules::ringValue(facts), &ProvisionScreenModel::ringValueChanged);
}
