#pragma once

#include "provision/provision_look.h"
#include "provision/provision_page_rules.h"
#include "provision/provision_page_state.h"
#include "provision/provision_step_list.h"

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
// provision_page_rules.h; each is worked out again when the state changes
// and announces itself only when it differs, so a log line or a countdown
// tick wakes only the bindings that show it.
class ProvisionPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ProvisionPageState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString stripPasswordPrefix READ stripPasswordPrefix WRITE setStripPasswordPrefix NOTIFY
                   stripPasswordPrefixChanged)
    Q_PROPERTY(QString pairingInstruction READ pairingInstruction NOTIFY stripPasswordPrefixChanged)
    Q_PROPERTY(QString stripNetworkHint READ stripNetworkHint CONSTANT)
    // The buttons of steps 3 and 4, named as their cards are (and as a message quotes the search).
    Q_PROPERTY(QString searchButtonText READ searchButtonText CONSTANT)
    Q_PROPERTY(QString linkButtonText READ linkButtonText CONSTANT)
    Q_PROPERTY(QString logTitle READ logTitle CONSTANT)
    // The history button's hint: the name of the view it opens.
    Q_PROPERTY(QString historyButtonText READ historyButtonText CONSTANT)

    Q_PROPERTY(ProvisionLook::Phase phase READ phase NOTIFY phaseChanged)
    // The stepper's steps and the step cards, one row per step.
    Q_PROPERTY(ProvisionStepList *steps READ steps CONSTANT)
    Q_PROPERTY(ProvisionLook::FocusTarget focusTarget READ focusTarget NOTIFY focusTargetChanged)

    // The proof's colour, icon and text change together: each proof has its line.
    Q_PROPERTY(ProvisionLook::ColourRole routerProofRole READ routerProofRole NOTIFY routerProofChanged)
    Q_PROPERTY(QString routerProofIcon READ routerProofIcon NOTIFY routerProofChanged)
    Q_PROPERTY(QString routerProofText READ routerProofText NOTIFY routerProofChanged)

    Q_PROPERTY(bool confirmStripEnabled READ confirmStripEnabled NOTIFY confirmStripEnabledChanged)
    Q_PROPERTY(bool wifiSettingsEnabled READ wifiSettingsEnabled NOTIFY wifiSettingsEnabledChanged)
    Q_PROPERTY(bool routerFieldsEnabled READ routerFieldsEnabled NOTIFY routerFieldsEnabledChanged)
    Q_PROPERTY(bool eyeEnabled READ eyeEnabled NOTIFY eyeEnabledChanged)
    Q_PROPERTY(bool verifyRouterShown READ verifyRouterShown NOTIFY verifyRouterShownChanged)
    Q_PROPERTY(bool verifyRouterEnabled READ verifyRouterEnabled NOTIFY verifyRouterEnabledChanged)
    Q_PROPERTY(bool searchEnabled READ searchEnabled NOTIFY searchEnabledChanged)
    Q_PROPERTY(bool stripEntriesEnabled READ stripEntriesEnabled NOTIFY stripEntriesEnabledChanged)
    Q_PROPERTY(bool linkEnabled READ linkEnabled NOTIFY linkEnabledChanged)
    Q_PROPERTY(int chosenStripIndex READ chosenStripIndex NOTIFY chosenStripIndexChanged)

    Q_PROPERTY(ProvisionLook::ColourRole bannerRole READ bannerRole NOTIFY bannerRoleChanged)
    Q_PROPERTY(QString bannerIcon READ bannerIcon NOTIFY bannerIconChanged)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY bannerTextChanged)

    Q_PROPERTY(bool logPanelShown READ logPanelShown NOTIFY logPanelShownChanged)
    Q_PROPERTY(ProvisionLook::LinkingForm linkingForm READ linkingForm NOTIFY linkingFormChanged)
    Q_PROPERTY(double ringValue READ ringValue NOTIFY ringValueChanged)
    Q_PROPERTY(QString timedOutAdvice READ timedOutAdvice NOTIFY timedOutAdviceChanged)
    // The countdown as a screen reader says it: "باقي 45 ثانية".
    Q_PROPERTY(QString secondsLeftText READ secondsLeftText NOTIFY secondsLeftTextChanged)

public:
    explicit ProvisionPageModel(QObject *parent = nullptr);

    ProvisionPageState *state() const { return m_state; }
    void setState(ProvisionPageState *state);
    QString stripPasswordPrefix() const { return m_stripPasswordPrefix; }
    void setStripPasswordPrefix(const QString &prefix);
    QString pairingInstruction() const;
    QString stripNetworkHint() const;
    QString searchButtonText() const;
    QString linkButtonText() const;
    QString logTitle() const;
    QString historyButtonText() const;

    ProvisionLook::Phase phase() const { return m_phase; }
    ProvisionStepList *steps() const { return m_steps; }
    ProvisionLook::FocusTarget focusTarget() const { return m_focusTarget; }

    ProvisionLook::ColourRole routerProofRole() const { return m_routerProof.role; }
    QString routerProofIcon() const { return m_routerProof.icon; }
    QString routerProofText() const { return m_routerProof.text; }

    bool confirmStripEnabled() const { return m_controls.confirmStrip; }
    bool wifiSettingsEnabled() const { return m_controls.wifiSettings; }
    bool routerFieldsEnabled() const { return m_controls.routerFields; }
    bool eyeEnabled() const { return m_controls.eye; }
    bool verifyRouterShown() const { return m_controls.verifyShown; }
    bool verifyRouterEnabled() const { return m_controls.verifyRouter; }
    bool searchEnabled() const { return m_controls.search; }
    bool stripEntriesEnabled() const { return m_controls.stripEntries; }
    bool linkEnabled() const { return m_controls.link; }
    // The row of the chosen strip in the state's list of found strips; -1 while none is chosen.
    int chosenStripIndex() const { return m_chosenStripIndex; }

    ProvisionLook::ColourRole bannerRole() const { return m_banner.role; }
    QString bannerIcon() const { return m_banner.icon; }
    QString bannerText() const { return m_banner.text; }

    bool logPanelShown() const { return m_logPanelShown; }
    ProvisionLook::LinkingForm linkingForm() const { return m_linkingForm; }
    double ringValue() const { return m_ringValue; }
    QString timedOutAdvice() const { return m_timedOutAdvice; }
    QString secondsLeftText() const { return m_secondsLeftText; }

signals:
    void stateChanged();
    void stripPasswordPrefixChanged();
    void phaseChanged();
    void focusTargetChanged();
    void routerProofChanged();
    void confirmStripEnabledChanged();
    void wifiSettingsEnabledChanged();
    void routerFieldsEnabledChanged();
    void eyeEnabledChanged();
    void verifyRouterShownChanged();
    void verifyRouterEnabledChanged();
    void searchEnabledChanged();
    void stripEntriesEnabledChanged();
    void linkEnabledChanged();
    void chosenStripIndexChanged();
    void bannerRoleChanged();
    void bannerIconChanged();
    void bannerTextChanged();
    void logPanelShownChanged();
    void linkingFormChanged();
    void ringValueChanged();
    void timedOutAdviceChanged();
    void secondsLeftTextChanged();

private:
    // Works out every value from the state as it is now.
    void refresh();
    // Stores a value and announces it, unless it is the one already shown.
    template <typename Value>
    void update(Value &shown, const Value &fresh, void (ProvisionPageModel::*announce)());

    QPointer<ProvisionPageState> m_state;
    QList<QMetaObject::Connection> m_connections;
    QString m_stripPasswordPrefix;

    ProvisionLook::Phase m_phase = ProvisionLook::Phase::Wizard;
    ProvisionStepList *m_steps;
    ProvisionLook::FocusTarget m_focusTarget = ProvisionLook::FocusTarget::StripConnectionCard;
    ProvisionPageRules::Banner m_routerProof;
    ProvisionPageRules::Controls m_controls;
    int m_chosenStripIndex = -1;
    ProvisionPageRules::Banner m_banner;
    bool m_logPanelShown = false;
    ProvisionLook::LinkingForm m_linkingForm = ProvisionLook::LinkingForm::Countdown;
    double m_ringValue = 0;
    QString m_timedOutAdvice;
    QString m_secondsLeftText;
};
