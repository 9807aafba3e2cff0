#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Lays out a single-line text input left to right whatever its text, so a
// pass phrase that starts with an Arabic letter, an Arabic-Indic digit or a
// direction mark still reads in the order it was typed. A TextInput takes its
// paragraph direction from the first strong character of its text and has no
// property to fix it; the one way in is the direction key a keyboard sends,
// which this hands to the input once.
class LeftToRightInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *input READ input WRITE setInput NOTIFY inputChanged)

public:
    explicit LeftToRightInput(QObject *parent = nullptr);

    QQuickItem *input() const { return m_input; }
    void setInput(QQuickItem *input);

signals:
    void inputChanged();

private:
    QPointer<QQuickItem> m_input;
};
