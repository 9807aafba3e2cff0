#pragma once

#include "common/one_shot.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

// A question put to the user in a modal two-action dialog. The screen state
// awaits ask(); the dialog bound to this object shows while `open` is true and
// reports the answer: true (confirm), false (cancel) or none (dismissed in any
// other way, or the object destroyed while asking).
class ChoiceRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QString title READ title NOTIFY questionChanged)
    Q_PROPERTY(QString message READ message NOTIFY questionChanged)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY questionChanged)
    Q_PROPERTY(QString cancelText READ cancelText NOTIFY questionChanged)

public:
    using Answer = std::optional<bool>;

    explicit ChoiceRequest(QObject *parent = nullptr);
    ~ChoiceRequest() override;

    bool isOpen() const { return m_open; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QString confirmText() const { return m_confirmText; }
    QString cancelText() const { return m_cancelText; }

    // Opens the dialog and yields the answer once it is closed. A question
    // still open is dismissed (none) first.
    QCoro::Task<Answer> ask(QString title, QString message, QString confirmText, QString cancelText);

    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void dismiss();

signals:
    void openChanged();
    void questionChanged();

private:
    void close(Answer answer);
    void setOpen(bool open);

    bool m_open = false;
    QString m_title;
    QString m_message;
    QString m_confirmText;
    QString m_cancelText;
    std::optional<OneShot<Answer>> m_pending;
};
