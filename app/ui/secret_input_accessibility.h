#pragma once

#include "input_helper.h"

#include <QtQml/qqmlregistration.h>

// What assistive technology learns about a text input that holds a secret (a
// password, a pass phrase): its label ("accessibleLabel" of the input) as its
// name and bullets as its value. The interface Qt Quick gives an input in
// password mode hands out the typed text as its value, so any screen reader
// or automation client on the PC could read the password; this puts an
// interface of its own in Qt's accessibility cache for the input instead.
class SecretInputAccessibility : public InputHelper {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SecretInputAccessibility(QObject *parent = nullptr);

protected:
    void prepare(QQuickItem *input) override;
};
