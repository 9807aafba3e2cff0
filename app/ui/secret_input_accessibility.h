#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// What assistive technology learns about a text input that holds a secret (a
// password, a pass phrase): its label ("accessibleLabel" of the input) as its
// name and bullets as its value. The interface Qt Quick gives an input in
// password mode hands out the typed text as its value, so any screen reader
// or automation client on the PC could read the password; this puts an
// interface of its own in Qt's accessibility cache for the input instead.
class SecretInputAccessibility : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *input READ input WRITE setInput NOTIFY inputChanged)

public:
    explicit SecretInputAccessibility(QObject *parent = nullptr);

    QQuickItem *input() const { return m_input; }
    void setInput(QQuickItem *input);

signals:
    void inputChanged();

private:
    QPointer<QQuickItem> m_input;
};
