/*
 * Stores the input before preparing it and signals last; setting the same input again does
 * nothing.
 */
#include "input_helper.h"

InputHelper::InputHelper(QObject *parent)
    : QObject(parent) {}

void InputHelper::setInput(QQuickItem *input) {
    if (input == m_input)
        return;
    m_input = input;
    if (input)
        prepare(input);
    emit inputChanged();
}

void InputHelper::prepare(QQuickItem *) {}
