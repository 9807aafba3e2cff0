/*
 * Merges the stepper's and the cards' rules into one look per wizard step and serves the result as
 * a flat list model. stepLooks() works out all looks from the page's facts without touching a
 * model. setLooks() compares them with those held, stores the rows that differ and signals them,
 * and data() answers from the stored looks and the fixed texts. The row number indexes both
 * arrays, so rows are never inserted, moved or removed, only changed.
 */
#include "provision_step_list.h"

#include "common/provision_texts.h"

namespace {

struct StepTexts {
    QString label;
    QString title;
    QString subtitle;
};

// Indexed by row in data(), so the entries must stand in the order in which ProvisionPageRules
// numbers the steps.
const std::array<StepTexts, ProvisionPageRules::stepCount> stepTexts{{
    {ProvisionTexts::stripStep, QStringLiteral("التوصيل بشبكة المشترك"),
     QStringLiteral("وصّل الكمبيوتر بشبكة المشترك المؤقتة")},
    {ProvisionTexts::routerStep, QStringLiteral("بيانات الروتر"),
     QStringLiteral("الشبكة التي سيتصل بها المشترك دائمًا (2.4 جيجا فقط)")},
    {ProvisionTexts::searchStep, ProvisionTexts::searchForStrip,
     QStringLiteral("تأكد أن المشترك ما زال متصلًا بشبكته")},
    {ProvisionTexts::linkingStep, ProvisionTexts::linkStrip,
     QStringLiteral("إرسال الإعدادات وربط المشترك بحسابك")},
}};

// The fields in which two looks of a step differ.
QList<int> fieldsChanged(const StepLook &before, const StepLook &after) {
    using Field = ProvisionStepList::Field;
    // A field added to StepLook needs a line here too. Without it setLooks() gets an empty list
    // when only that field changes, and neither stores nor announces the new value.
    QList<int> fields;
    const auto compare = [&](bool differs, Field field) {
        if (differs)
            fields << field;
    };
    compare(before.filled != after.filled, Field::Filled);
    compare(before.checked != after.checked, Field::Checked);
    compare(before.connectorFilled != after.connectorFilled, Field::ConnectorFilled);
    compare(before.done != after.done, Field::Done);
    compare(before.open != after.open, Field::Open);
    compare(before.badgeRole != after.badgeRole, Field::BadgeRole);
    compare(before.doneRole != after.doneRole, Field::DoneRole);
    compare(before.activity != after.activity, Field::Activity);
    return fields;
}

} // namespace

StepLooks stepLooks(const ProvisionPageFacts &facts) {
    using namespace ProvisionPageRules;
    // The qualified call is needed despite the using directive, because the variable's own name
    // already hides the function here.
    const StepperLook stepper = ProvisionPageRules::stepper(facts);
    const std::array<CardLook, stepCount> cards = ProvisionPageRules::cards(facts);
    const std::array<QString, stepCount> activities = cardActivities(facts);
    StepLooks looks;
    // In the last round the && below stops before connectors is indexed, so that array is read
    // only up to stepCount - 2.
    for (int step = 0; step < stepCount; ++step) {
        StepLook &look = looks[step];
        look.filled = stepper.filled[step];
        look.checked = stepper.checked[step];
        // The last step has no line after it.
        look.connectorFilled = step < stepCount - 1 && stepper.connectors[step];
        look.done = cards[step].done;
        look.open = cards[step].open;
        look.badgeRole = cards[step].badgeRole;
        look.doneRole = cards[step].doneRole;
        look.activity = activities[step];
    }
    return looks;
}

ProvisionStepList::ProvisionStepList(QObject *parent)
    : QAbstractListModel(parent) {}

int ProvisionStepList::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_looks.size());
}

QVariant ProvisionStepList::data(const QModelIndex &index, int field) const {
    // Also turns away rows outside the list, which keeps both array accesses below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const StepLook &look = m_looks[index.row()];
    const StepTexts &texts = stepTexts[index.row()];
    switch (Field(field)) {
    case Number:
        return index.row() + 1;
    case Label:
        return texts.label;
    case Title:
        return texts.title;
    case Subtitle:
        return texts.subtitle;
    case Filled:
        return look.filled;
    case Checked:
        return look.checked;
    case ConnectorFilled:
        return look.connectorFilled;
    case Done:
        return look.done;
    case Open:
        return look.open;
    case BadgeRole:
        return QVariant::fromValue(look.badgeRole);
    case DoneRole:
        return QVariant::fromValue(look.doneRole);
    case Activity:
        return look.activity;
    }
    // Reached for roles outside Field, such as Qt::DisplayRole, which get an invalid QVariant.
    return {};
}

QHash<int, QByteArray> ProvisionStepList::roleNames() const {
    return {{Number, "number"},
            {Label, "label"},
            {Title, "title"},
            {Subtitle, "subtitle"},
            {Filled, "filled"},
            {Checked, "checked"},
            {ConnectorFilled, "connectorFilled"},
            {Done, "done"},
            {Open, "open"},
            {BadgeRole, "badgeRole"},
            {DoneRole, "doneRole"},
            {Activity, "activity"}};
}

void ProvisionStepList::setLooks(const StepLooks &looks) {
    for (int row = 0; row < int(looks.size()); ++row) {
        const QList<int> fields = fieldsChanged(m_looks[row], looks[row]);
        if (fields.isEmpty())
            continue;
        // Stored before the signal, because a view may call data() from within it. If only the
        // third step's open flag flips, this is reached once, for row 2 with the single field
        // Open.
        m_looks[row] = looks[row];
        emit dataChanged(index(row), index(row), fields);
    }
}
