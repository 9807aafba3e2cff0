#include "left_to_right_input.h"

#include <QCoreApplication>
#include <QKeyEvent>

LeftToRightInput::LeftToRightInput(QObject *parent)
    : InputHelper(parent) {}

void LeftToRightInput::prepare(QQuickItem *input) {
    // The input keeps the direction until another direction key arrives;
    // changes of its text do not reset it.
    QKeyEvent directionKey(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &directionKey);
}
