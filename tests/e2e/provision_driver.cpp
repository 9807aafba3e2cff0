/*
 * Drives the provisioning page by looking up its items by objectName at the moment of use, so it
 * follows the page as views come and go. Controls and router fields missing from the page are
 * replaced by direct calls on the page's state object, and the route taken is recorded. Actions
 * return without waiting for the step they start, so callers wait on the state themselves; only
 * the dialog has its own wait.
 */
#include "provision_driver.h"

#include "click_in_view.h"
#include "quick_scene.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The button's objectName paired with the state method called in its absence.
struct ControlWiring {
    const char *button;
    const char *invokable;
};

ControlWiring wiringOf(ProvisionDriver::Control control) {
    switch (control) {
    case ProvisionDriver::Control::confirmStrip:
        return {"confirmStripButton", "confirmStrip"};
    case ProvisionDriver::Control::verifyRouter:
        return {"verifyRouterButton", "verifyRouter"};
    case ProvisionDriver::Control::search:
        return {"searchButton", "search"};
    case ProvisionDriver::Control::link:
        return {"linkButton", "link"};
    case ProvisionDriver::Control::retryLinking:
        return {"retryButton", "retryLinking"};
    case ProvisionDriver::Control::startOver:
        return {"startOverButton", "reset"};
    case ProvisionDriver::Control::nextStrip:
        return {"nextStripButton", "nextStripSameRouter"};
    case ProvisionDriver::Control::copyLogs:
        return {"copyLogButton", "copyLogs"};
    case ProvisionDriver::Control::linkAnother:
        // Shares its invokable with startOver; only the button differs.
        return {"linkAnotherButton", "reset"};
    }
    return {"", ""};
}

} // namespace

// A null page gives a null state, which callers check first, since the lookups below dereference
// the page. The scene is held by reference and must outlive every click and keystroke.
ProvisionDriver::ProvisionDriver(const RootScene &scene, QQuickItem *page)
    : m_scene(scene)
    , m_page(page)
    , m_state(page ? page->findChild<ProvisionPageState *>(u"provisionState"_s) : nullptr) {}

QQuickItem *ProvisionDriver::item(const QString &name) const {
    return m_page->findChild<QQuickItem *>(name);
}

QObject *ProvisionDriver::dialog() const {
    return m_page->findChild<QObject *>(u"choiceDialog"_s);
}

bool ProvisionDriver::click(QQuickItem *item) const {
    return clickInView(m_scene.window, item);
}

bool ProvisionDriver::press(Control control) {
    const ControlWiring wiring = wiringOf(control);
    if (QQuickItem *button = item(QString::fromLatin1(wiring.button))) {
        // Recorded before the check, so a refused press is listed too. A hidden or disabled button
        // returns false and never falls back to the invokable.
        m_used.append(u"clicked "_s + QString::fromLatin1(wiring.button));
        if (!button->isVisible() || !button->isEnabled())
            return false;
        return click(button);
    }
    m_used.append(u"invoked "_s + QString::fromLatin1(wiring.invokable));
    // True means the method was found and called, not that its step succeeded.
    return QMetaObject::invokeMethod(m_state, wiring.invokable);
}

void ProvisionDriver::replaceText(const QString &fieldName, const QString &text) const {
    QQuickItem *input = m_page->findChild<QQuickItem *>(fieldName)->findChild<QQuickItem *>(u"input"_s);
    click(input);
    // Clears what an earlier try left; otherwise "Home-2.4G" would be typed into a remaining
    // "Home-5G".
    QTest::keyClick(m_scene.window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_scene.window, Qt::Key_Delete);
    m_scene.type(text);
}

void ProvisionDriver::typeRouter(const QString &ssid, const QString &password) {
    // Needs both fields; with just one present, both values go through the setters.
    if (item(u"routerSsidField"_s) && item(u"routerPasswordField"_s)) {
        m_used.append(u"typed into routerSsidField, routerPasswordField"_s);
        replaceText(u"routerSsidField"_s, ssid);
        replaceText(u"routerPasswordField"_s, password);
        return;
    }
    // As the fields do on every change of their text.
    m_used.append(u"set routerSsid, routerPassword"_s);
    m_state->setRouterSsid(ssid);
    m_state->setRouterPassword(password);
}

bool ProvisionDriver::waitForDialog() const {
    QObject *choice = dialog();
    // A popup's "opened" turns true after its enter transition, "visible" already before it. A
    // missing dialog fails at once, without the 30 s wait.
    return choice && QTest::qWaitFor([choice] { return choice->property("opened").toBool(); }, 30'000);
}

// Call only after waitForDialog() has returned true: the dialog is not checked for here.
void ProvisionDriver::answerDialog(bool confirm) {
    const QString name = confirm ? u"confirmButton"_s : u"cancelButton"_s;
    m_used.append(u"clicked "_s + name);
    m_scene.click(dialog()->findChild<QQuickItem *>(name));
}

QString ProvisionDriver::dialogText() const {
    QObject *choice = dialog();
    if (!choice || !choice->property("visible").toBool())
        return {};
    return choice->findChild<QQuickItem *>(u"dialogTitle"_s)->property("text").toString() + u'\n' +
           choice->findChild<QQuickItem *>(u"dialogMessage"_s)->property("text").toString();
}

QString ProvisionDriver::shownLog() const {
    if (QQuickItem *panel = item(u"logText"_s))
        return panel->property("text").toString();
    return m_state->logText();
}
