#include "provision_screen_model.h"

#include "build_settings.h"
#include "provision/provision_screen_rules.h"

namespace {

template <std::size_t size> QList<bool> listOf(const std::array<bool, size> &flags) {
    return QList<bool>(flags.begin(), flags.end());
}

} // namespace

ProvisionScreenModel::ProvisionScreenModel(QObject *parent)
    : QObject(parent)
    , m_stripPasswordPrefix(QString::fromUtf8(BuildSettings::stripPasswordPrefix)) {}

void ProvisionScreenModel::setState(ProvisionPageState *state) {
    if (state == m_state)
        return;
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
            m_connections << connect(state, signal, this, &ProvisionScreenModel::changed);
        // The pointer is already cleared when the state announces its end.
        m_connections << connect(state, &QObject::destroyed, this, [this] {
            emit stateChanged();
            emit changed();
        });
    }
    emit stateChanged();
    emit changed();
}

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

QList<bool> ProvisionScreenModel::badgeFilled() const {
    return listOf(ProvisionScreenRules::stepper(facts()).filled);
}

QList<bool> ProvisionScreenModel::badgeChecked() const {
    return listOf(ProvisionScreenRules::stepper(facts()).checked);
}

QList<bool> ProvisionScreenModel::connectorFilled() const {
    return listOf(ProvisionScreenRules::stepper(facts()).connectors);
}

QList<bool> ProvisionScreenModel::cardDone() const {
    QList<bool> done;
    for (const auto &card : ProvisionScreenRules::cards(facts()))
        done << card.done;
    return done;
}

QList<bool> ProvisionScreenModel::cardOpen() const {
    QList<bool> open;
    for (const auto &card : ProvisionScreenRules::cards(facts()))
        open << card.open;
    return open;
}

QStringList ProvisionScreenModel::cardBadgeRoles() const {
    QStringList roles;
    for (const auto &card : ProvisionScreenRules::cards(facts()))
        roles << card.badgeRole;
    return roles;
}

QStringList ProvisionScreenModel::cardDoneRoles() const {
    QStringList roles;
    for (const auto &card : ProvisionScreenRules::cards(facts()))
        roles << card.doneRole;
    return roles;
}

QStringList ProvisionScreenModel::cardActivities() const {
    const auto activities = ProvisionScreenRules::cardActivities(facts());
    return QStringList(activities.begin(), activities.end());
}

QString ProvisionScreenModel::focusTarget() const {
    return ProvisionScreenRules::focusTarget(facts());
}

QString ProvisionScreenModel::routerProofRole() const {
    return ProvisionScreenRules::routerProofLine(facts()).role;
}

QString ProvisionScreenModel::routerProofIcon() const {
    return ProvisionScreenRules::routerProofLine(facts()).icon;
}

QString ProvisionScreenModel::routerProofText() const {
    return ProvisionScreenRules::routerProofLine(facts()).text;
}

bool ProvisionScreenModel::confirmStripEnabled() const {
    return ProvisionScreenRules::controls(facts()).confirmStrip;
}

bool ProvisionScreenModel::wifiSettingsEnabled() const {
    return ProvisionScreenRules::controls(facts()).wifiSettings;
}

bool ProvisionScreenModel::routerFieldsEnabled() const {
    return ProvisionScreenRules::controls(facts()).routerFields;
}

bool ProvisionScreenModel::eyeEnabled() const {
    return ProvisionScreenRules::controls(facts()).eye;
}

bool ProvisionScreenModel::verifyRouterShown() const {
    return ProvisionScreenRules::controls(facts()).verifyShown;
}

bool ProvisionScreenModel::verifyRouterEnabled() const {
    return ProvisionScreenRules::controls(facts()).verifyRouter;
}

bool ProvisionScreenModel::searchEnabled() const {
    return ProvisionScreenRules::controls(facts()).search;
}

bool ProvisionScreenModel::stripEntriesEnabled() const {
    return ProvisionScreenRules::controls(facts()).stripEntries;
}

bool ProvisionScreenModel::linkEnabled() const {
    return ProvisionScreenRules::controls(facts()).link;
}

QList<bool> ProvisionScreenModel::stripChosen() const {
    QList<bool> chosen;
    if (!m_state)
        return chosen;
    const std::optional<StripNetwork> selected = m_state->selectedStrip();
    for (const QString &ssid : m_state->strips())
        chosen << (selected && selected->ssid == ssid);
    return chosen;
}

QString ProvisionScreenModel::bannerRole() const {
    return ProvisionScreenRules::banner(facts()).role;
}

QString ProvisionScreenModel::bannerIcon() const {
    return ProvisionScreenRules::banner(facts()).icon;
}

QString ProvisionScreenModel::bannerText() const {
    return ProvisionScreenRules::banner(facts()).text;
}

bool ProvisionScreenModel::logPanelShown() const {
    return facts().hasLogs;
}

QString ProvisionScreenModel::linkingForm() const {
    return ProvisionScreenRules::linkingForm(facts());
}

double ProvisionScreenModel::ringValue() const {
    return ProvisionScreenRules::ringValue(facts());
}
