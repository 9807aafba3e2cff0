#pragma once

#include "provision/provision_look.h"
#include "provision/provision_page_rules.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

// How one step of the wizard looks in the stepper and as a step card.
struct StepLook {
    bool filled = false;          // the stepper's badge in the primary colour
    bool checked = false;         // the stepper's badge shows a check mark
    bool connectorFilled = false; // the stepper's line after the step in the primary colour
    bool done = false;
    bool open = false;
    ProvisionLook::ColourRole badgeRole = ProvisionLook::ColourRole::Neutral;
    ProvisionLook::ColourRole doneRole = ProvisionLook::ColourRole::Success;
    QString activity; // what the card's running action is doing now, empty while idle

    bool operator==(const StepLook &) const = default;
};

using StepLooks = std::array<StepLook, ProvisionPageRules::stepCount>;

// The four steps' looks for given facts, after the stepper's and the cards' rules.
StepLooks stepLooks(const ProvisionPageFacts &facts);

// The four steps of the wizard, one row each, for the stepper and the step
// cards: the step's number and texts, and its look. A new look announces
// only the rows, and in them the fields, that changed.
class ProvisionStepList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The provisioning screen's model holds its steps.")

public:
    enum Field {
        Number = Qt::UserRole + 1,
        Label, // the stepper's caption
        Title, // the card's title
        Subtitle,
        Filled,
        Checked,
        ConnectorFilled,
        Done,
        Open,
        BadgeRole,
        DoneRole,
        Activity,
    };

    explicit ProvisionStepList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int field) const override;
    QHash<int, QByteArray> roleNames() const override;

    const StepLooks &looks() const { return m_looks; }
    void setLooks(const StepLooks &looks);

private:
    StepLooks m_looks;
};
