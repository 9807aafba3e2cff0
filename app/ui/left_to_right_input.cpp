#include "left_to_right_input.h"

#include <QCoreApplication>
#include <QKeyEvent>

LeftToRightInput::LeftToRightInput(QObject *parent)
    : QObject(parent) {}

void LeftToRightInput::setInput(QQuickItem *input) {
    if (input == m_input)
        return;
    m_input = input;
    if (m_input) {
        // The input keeps the direction until another direction key arrives;
        // changes of its text do not reset it.
        QKeyEvent directionKey(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
        QCoreApplication::sendEvent(m_input, &directionKey);
    }
    emit inputChanged();
}
