/*
 * Declares the object through which QML reads the provisioning screen's look. A view sets state,
 * and may set stripPasswordPrefix; the other properties are read-only. The derived ones share the
 * notify signal changed(), which carries no detail, so a binding on one of them is evaluated again
 * whenever it is sent. facts() is the way from the watched state to the rules, taking a new
 * snapshot at each call.
 */
#pragma once

#include "provision/provision_page_state.h"
#include "provision/provision_screen_facts.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The provisioning screen's look, derived from its state for the views to
// bind to: the stepper, the step cards, which controls can be used, the
// network banner, the router's proof, what a working card is doing, which
// part of the screen to bring into view, the linking view and the step 1
// instruction and hint. Every value follows the rules in
// provision_screen_rules.h and changes with the state.
class ProvisionScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProvisionPageState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString stripPasswordPrefix READ stripPasswordPrefix WRITE setStripPasswordPrefix NOTIFY
                   stripPasswordPrefixChanged)
    Q_PROPERTY(QString pairingInstruction READ pairingInstruction NOTIFY stripPasswordPrefixChanged)
    Q_PROPERTY(QString stripNetworkHint READ stripNetworkHint CONSTANT)

    Q_PROPERTY(QList<bool> badgeFilled READ badgeFilled NOTIFY changed)
    Q_PROPERTY(QList<bool> badgeChecked READ badgeChecked NOTIFY changed)
    Q_PROPERTY(QList<bool> connectorFilled READ connectorFilled NOTIFY changed)

    Q_PROPERTY(QList<bool> cardDone READ cardDone NOTIFY changed)
    Q_PROPERTY(QList<bool> cardOpen READ cardOpen NOTIFY changed)
    Q_PROPERTY(QStringList cardBadgeRoles READ cardBadgeRoles NOTIFY changed)
    Q_PROPERTY(QStringList cardDoneRoles READ cardDoneRoles NOTIFY changed)
    Q_PROPERTY(QStringList cardActivities READ cardActivities NOTIFY changed)
    Q_PROPERTY(QString focusTarget READ focusTarget NOTIFY changed)

    Q_PROPERTY(QString routerProofRole READ routerProofRole NOTIFY changed)
    Q_PROPERTY(QString routerProofIcon READ routerProofIcon NOTIFY changed)
    Q_PROPERTY(QString routerProofText READ routerProofText NOTIFY changed)

    Q_PROPERTY(bool confirmStripEnabled READ confirmStripEnabled NOTIFY changed)
    Q_PROPERTY(bool wifiSettingsEnabled READ wifiSettingsEnabled NOTIFY changed)
    Q_PROPERTY(bool routerFieldsEnabled READ routerFieldsEnabled NOTIFY changed)
    Q_PROPERTY(bool eyeEnabled READ eyeEnabled NOTIFY changed)
    Q_PROPERTY(bool verifyRouterShown READ verifyRouterShown NOTIFY changed)
    Q_PROPERTY(bool verifyRouterEnabled READ verifyRouterEnabled NOTIFY changed)
    Q_PROPERTY(bool searchEnabled READ searchEnabled NOTIFY changed)
    Q_PROPERTY(bool stripEntriesEnabled READ stripEntriesEnabled NOTIFY changed)
    Q_PROPERTY(bool linkEnabled READ linkEnabled NOTIFY changed)
    Q_PROPERTY(QList<bool> stripChosen READ stripChosen NOTIFY changed)

    Q_PROPERTY(QString bannerRole READ bannerRole NOTIFY changed)
    Q_PROPERTY(QString bannerIcon READ bannerIcon NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)

    Q_PROPERTY(bool logPanelShown READ logPanelShown NOTIFY changed)
    Q_PROPERTY(QString linkingForm READ linkingForm NOTIFY changed)
    Q_PROPERTY(double ringValue READ ringValue NOTIFY changed)

public:
    // The default parent lets QML create the object, which needs a constructor that can be called
    // without arguments.
    explicit ProvisionScreenModel(QObject *parent = nullptr);

    // Returns null when no state was set and also after the state has been destroyed, because
    // m_state is a QPointer.
    ProvisionPageState *state() const { return m_state; }
    // Accepts null to detach. The model does not take over the state: replacing it only cuts the
    // connections.
    void setState(ProvisionPageState *state);
    QString stripPasswordPrefix() const { return m_stripPasswordPrefix; }
    void setStripPasswordPrefix(const QString &prefix);
    // Shares the prefix's notify signal, as the prefix is the only part of the text that can vary.
    QString pairingInstruction() const;
    // Declared CONSTANT, so bindings do not look for changes: the text has to stay the same for
    // the object's lifetime.
    QString stripNetworkHint() const;

    // The rules store steps from index 0, so entry 0 belongs to step 1. For the connectors, entry
    // 0 is the line between steps 1 and 2.
    QList<bool> badgeFilled() const;
    QList<bool> badgeChecked() const;
    QList<bool> connectorFilled() const;

    // Done and open are separate facts. A card can be done yet closed, for example when a strip is
    // selected but the router is no longer accepted.
    QList<bool> cardDone() const;
    QList<bool> cardOpen() const;
    // Follows both facts: "neutral" for a closed card, otherwise "success" when done and "primary"
    // when not.
    QStringList cardBadgeRoles() const;
    QStringList cardDoneRoles() const;
    QStringList cardActivities() const;
    QString focusTarget() const;

    QString routerProofRole() const;
    QString routerProofIcon() const;
    QString routerProofText() const;

    bool confirmStripEnabled() const;
    bool wifiSettingsEnabled() const;
    bool routerFieldsEnabled() const;
    bool eyeEnabled() const;
    // Shown and enabled are decided separately: the first depends on whether the router is
    // accepted, the second on whether verifying or sending is under way. A hidden button can
    // therefore still count as enabled.
    bool verifyRouterShown() const;
    bool verifyRouterEnabled() const;
    bool searchEnabled() const;
    bool stripEntriesEnabled() const;
    bool linkEnabled() const;
    // For each found strip, in list order: whether it is the chosen one.
    QList<bool> stripChosen() const;

    QString bannerRole() const;
    QString bannerIcon() const;
    QString bannerText() const;

    bool logPanelShown() const;
    // Either "timedOut" or "countdown".
    QString linkingForm() const;
    // Ranges from 0 to 1, where 1 stands for a minute or more left.
    double ringValue() const;

signals:
    // Sent when another state is set, when it is set to null and when the current one is
    // destroyed.
    void stateChanged();
    void stripPasswordPrefixChanged();
    // Any derived value may have changed.
    void changed();

private:
    // Passes a null pointer on when there is no state, so ProvisionScreenFacts::of() has to cope
    // with null.
    ProvisionScreenFacts facts() const { return ProvisionScreenFacts::of(m_state); }

    // Clears itself when the state is destroyed, so the model is not left with a dangling pointer.
    QPointer<ProvisionPageState> m_state;
    // The handles of the connections to the current state. They belong to that one state and are
    // emptied whenever it is replaced.
    QList<QMetaObject::Connection> m_connections;
    // Starts with the value from BuildSettings and stays until it is set from outside.
    QString m_stripPasswordPrefix;
};
