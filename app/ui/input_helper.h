#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The shape of a helper that a QML view gives a text input to ("input:
// passwordInput"): it prepares each input it is given once, for what Qt
// Quick's TextInput has no property of its own (its direction, what assistive
// technology reads from it).
class InputHelper : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QQuickItem *input READ input WRITE setInput NOTIFY inputChanged)

public:
    explicit InputHelper(QObject *parent = nullptr);

    QQuickItem *input() const { return m_input; }
    void setInput(QQuickItem *input);

signals:
    void inputChanged();

protected:
    // Called once for each new input, never with none.
    virtual void prepare(QQuickItem *input);

private:
    QPointer<QQuickItem> m_input;
};
