#pragma once

#include "input_helper.h"

#include <QtQml/qqmlregistration.h>

// Lays out a single-line text input left to right whatever its text, so a
// pass phrase that starts with an Arabic letter, an Arabic-Indic digit or a
// direction mark still reads in the order it was typed. A TextInput takes its
// paragraph direction from the first strong character of its text and has no
// property to fix it; the one way in is the direction key a keyboard sends,
// which this hands to the input once.
class LeftToRightInput : public InputHelper {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit LeftToRightInput(QObject *parent = nullptr);

protected:
    void prepare(QQuickItem *input) override;
};
