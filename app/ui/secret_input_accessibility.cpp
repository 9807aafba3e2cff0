/*
 * Replaces the accessibility interface of a secret text input with one that reports a label, a
 * state and bullets. prepare() registers it for the input, and from then on each query reads the
 * live item, so focus, visibility and length are current without any copy kept here.
 */
#include "secret_input_accessibility.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

class SecretInputAccessible : public QAccessibleObject {
public:
    explicit SecretInputAccessible(QQuickItem *input)
        : QAccessibleObject(input) {}

    QWindow *window() const override { return input()->window(); }

    // Ancestors that have no accessibility interface are skipped, so the input hangs under the
    // nearest one a screen reader can reach.
    QAccessibleInterface *parent() const override {
        // The nearest ancestor in the accessibility tree, else the window.
        for (QQuickItem *ancestor = input()->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
            if (QAccessibleInterface *candidate = QAccessible::queryAccessibleInterface(ancestor))
                return candidate;
        }
        return QAccessible::queryAccessibleInterface(input()->window());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QAccessible::Role role() const override { return QAccessible::EditableText; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.editable = true;
        state.passwordEdit = true;
        state.focusable = true;
        state.focused = input()->hasActiveFocus();
        state.invisible = !input()->isVisible();
        state.disabled = !input()->isEnabled();
        return state;
    }

    // Label and length are read by property name, so an input lacking them gives an empty name and
    // no bullets. A length of 5 gives five bullets; other kinds of text, such as the description,
    // stay empty.
    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return input()->property("accessibleLabel").toString();
        case QAccessible::Value:
            // As many bullets as the field shows, never the text itself.
            return QString(input()->property("length").toInt(), QChar(0x2022));
        default:
            return {};
        }
    }

    // Accessibility wants screen coordinates, so the item's rectangle goes from item to scene and
    // from scene to screen; without a window there is no position to give.
    QRect rect() const override {
        const QQuickWindow *shown = input()->window();
        if (!shown)
            return {};
        const QRectF scene = input()->mapRectToScene(QRectF(0, 0, input()->width(), input()->height()));
        return QRect(shown->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
    }

private:
    // The cast holds because the constructor accepts only a QQuickItem.
    QQuickItem *input() const { return static_cast<QQuickItem *>(object()); }
};

} // namespace

SecretInputAccessibility::SecretInputAccessibility(QObject *parent)
    : InputHelper(parent) {}

void SecretInputAccessibility::prepare(QQuickItem *input) {
    // In the cache before anything asks for the input's interface; the cache
    // lets it go with the input.
    QAccessible::registerAccessibleInterface(new SecretInputAccessible(input));
}
