#pragma once

#include "provision/provision_page_state.h"

#include <QQuickItem>
#include <QStringList>

class RootScene;

// Works the provisioning screen as a user would. Each control is pressed
// through its button when the page shows one (found by objectName), and
// otherwise by calling the state's invokable that the button calls, exactly as
// the button would. `used()` tells which way each control went.
class ProvisionDriver {
public:
    enum class Control {
        confirmStrip,
        verifyRouter,
        search,
        link,
        retryLinking,
        startOver,
        nextStrip,
        copyLogs,
        linkAnother
    };

    ProvisionDriver(const RootScene &scene, QQuickItem *page);

    ProvisionPageState *state() const { return m_state; }

    // Presses the control; false when its button is there but cannot be pressed.
    bool press(Control control);
    // Replaces the router fields' text, through the fields when the page has them.
    void typeRouter(const QString &ssid, const QString &password);
    // Waits until the warning dialog has opened; false when it does not.
    bool waitForDialog() const;
    // The dialog's title and message as shown, on two lines; empty when it is closed.
    QString dialogText() const;
    // Presses the open dialog's confirm or cancel button.
    void answerDialog(bool confirm);

    // The operation log as the page shows it (the state's when there is no panel).
    QString shownLog() const;

    // "clicked <button>" or "invoked <method>" for every control pressed so far.
    QStringList used() const { return m_used; }

private:
    QQuickItem *item(const QString &name) const;
    QObject *dialog() const;
    bool click(QQuickItem *item) const;
    void replaceText(const QString &fieldName, const QString &text) const;

    const RootScene &m_scene;
    QQuickItem *m_page;
    ProvisionPageState *m_state;
    QStringList m_used;
};
