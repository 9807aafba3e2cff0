/*
 * Drives the provisioning screen in its window against a scripted Wi-Fi, strip and cloud. The
 * constructor sets this world up and makes it the application's default dependencies, so the state
 * that the view creates works in it. open() signs in and fills page, state and messages, which the
 * driving methods then use: they press buttons, type into fields and wait for the outcome. The
 * reading methods turn item properties into short strings that a test can compare. The wizard
 * steps build on each other: confirm, verify, find.
 */
#include "provision_scene.h"

#include "login/login_page_state.h"
#include "provision/provision_page_state.h"
#include "provision/steps/provision_context.h"
#include "ui/message_bar_queue.h"

#include <QFile>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Action = ScriptedStrip::Action;

ProvisionScene::ProvisionScene() {
    wifi.addNetwork(stripSsid, QString(), {11});
    wifi.addNetwork(routerSsid, routerKey, {6});
    wifi.setReadingsUntilJoined(1);
    wifi.setWrongKeyAccepted(true);
    wifi.setJoined(stripSsid);
    cloud.setReply("/api/auth/token", {200, QByteArray("application/json"), R"({"access_token":"tok"})"});
    // Until a test replaces this reply the claim is answered with 404, so linking does not reach
    // "done". Tests that want it to set a 200 reply with "online" true first.
    cloud.setReply(claimPath, {404, QByteArray("application/json"), R"({"detail":"Device not found"})"});
    // The screen's own pace: a quicker SSID refresh and countdown, a patient strip.
    timings.ssidRefresh = 100ms;
    // At this pace the link countdown runs out within a test's wait. A test that must catch it
    // still running sets a longer tick in the application defaults before open().
    timings.countdownTick = 10ms;
    stripReplyLimit = 2s;

    // Comes before any provisioning screen exists, so the state made by the view starts out in
    // this world.
    useThisWorld();
    if (ready())
        login = find<LoginPageState>(u"loginState"_s);
}

ProvisionScene::~ProvisionScene() {
    // The screen and its state go first, while the world they use still exists;
    // the world goes once the actions and netsh runs still using it have ended.
    delete window;
    // The base classes are destroyed after this body, so the member must not keep pointing at the
    // deleted window.
    window = nullptr;
    // The wait keeps processing events, so running actions can finish. After 30 seconds it gives
    // up with a warning instead of hanging the test run.
    if (!QTest::qWaitFor([] { return ProvisionContext::running() == 0 && !childProcessesRunning(); },
                         worldWait))
        qWarning("provision scene: actions or netsh runs still running when the world goes");
}

// Assigns through a reference, so the application's defaults themselves change. The local name
// hides the method, hence this->, and the journal path follows the assignment because that
// replaces the whole object.
void ProvisionScene::useThisWorld() {
    ProvisionDependencies &dependencies = ProvisionDependencies::appDefaults();
    dependencies = this->dependencies();
    dependencies.journalPath = journalPath();
}

QString ProvisionScene::journalPath() const {
    return scratchFile(u"journal.jsonl"_s);
}

// Until this returns true, page, state and messages may still be null, so callers check the result
// before they drive or read the screen.
bool ProvisionScene::open() {
    if (!login)
        return false;
    login->setCloudBaseUrl(cloud.baseUrl());
    login->setEmail(u"tech@ravlo.test"_s);
    login->setPassword(u"Secret12"_s);
    login->submit();
    // Depth 1 is the sign-in page, depth 2 the provisioning screen. The stack must also be idle,
    // or a click could land during the page change.
    if (!QTest::qWaitFor([this] { return depth() == 2; }, worldWait) || !waitForStackIdle())
        return false;
    page = currentPage();
    if (!page || page->objectName() != u"provisionPage"_s)
        return false;
    state = find<ProvisionPageState>(u"provisionState"_s, page);
    messages = page->property("messages").value<MessageBarQueue *>();
    return state && messages;
}

bool ProvisionScene::openAtRouterStep() {
    return open() && confirmStrip();
}

namespace {

// Depth first: a child's own name is compared before its subtree, and the first match wins. The
// root itself is not compared.
QQuickItem *findInTree(QQuickItem *root, const QString &name) {
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findInTree(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// Null when neither the object tree nor the visual tree has the name. Tests use that to check that
// a part, such as the log panel, is absent.
QQuickItem *ProvisionScene::item(const QString &name) const {
    // Repeaters do not make their items QObject children of anything here.
    if (QQuickItem *found = find(name))
        return found;
    return window ? findInTree(window->contentItem(), name) : nullptr;
}

// Both router fields call their inner editor "input", so the search has to start at the field.
QQuickItem *ProvisionScene::input(const QString &fieldName) const {
    QQuickItem *field = item(fieldName);
    return field ? find(u"input"_s, field) : nullptr;
}

void ProvisionScene::reveal(const QQuickItem *target) {
    QVERIFY2(target, "nothing to show");
    QQuickTest::qWaitForPolish(window);
    auto *body = find(u"provisionBody"_s, page);
    auto *content = body->property("contentItem").value<QQuickItem *>();
    // Items outside the scrolling body, such as those in the title bar, stay where they are.
    if (!content || !content->isAncestorOf(target))
        return;
    const qreal top = target->mapToItem(content, QPointF(0, 0)).y();
    const qreal contentY = body->property("contentY").toReal();
    // A floating message may cover the bottom of the page.
    const qreal messageRoom = 100;
    // Content coordinates do not change with scrolling, so top compares directly with contentY.
    // With a body 600 high at contentY 0, an item at 900 and 40 high ends at 940, past 500, and
    // the body scrolls to 860 or to its maximum, whichever is less.
    if (top < contentY || top + target->height() > contentY + body->height() - messageRoom) {
        // Content shorter than the body would give a negative maximum, and std::clamp needs its
        // upper bound not below the lower one.
        const qreal maximum = std::max(0.0, body->property("contentHeight").toReal() - body->height());
        body->setProperty("contentY", std::clamp(top - 40, 0.0, maximum));
    }
}

void ProvisionScene::press(const QQuickItem *target) {
    reveal(target);
    click(target);
}

void ProvisionScene::typeInto(const QString &fieldName, const QString &text) {
    QQuickItem *field = input(fieldName);
    press(field);
    // The click may put the cursor inside existing text. Typing adds to what the field holds, so a
    // field used before has to be cleared first.
    QTest::keyClick(window, Qt::Key_End);
    type(text);
}

bool ProvisionScene::confirmStrip() {
    press(u"confirmStripButton"_s);
    // The step alone is not enough: the action must have ended too before the next button is
    // pressed.
    return QTest::qWaitFor([this] { return state->step() == 2 && !state->confirming(); }, worldWait);
}

bool ProvisionScene::verifyRouter() {
    typeInto(u"routerSsidField"_s, routerSsid);
    typeInto(u"routerPasswordField"_s, routerKey);
    press(u"verifyRouterButton"_s);
    // Back on the strip network, with the strip's port open again.
    return QTest::qWaitFor([this] { return state->routerOk() && !state->verifying() && stripPort.isOpen(); },
                           worldWait);
}

bool ProvisionScene::findStrip() {
    press(u"searchButton"_s);
    return QTest::qWaitFor([this] { return state->step() == 4 && !state->searching(); }, worldWait);
}

// Needs open() first and the PC on the strip network. The chain stops at the first step that
// fails.
bool ProvisionScene::reachLinkStep() {
    return confirmStrip() && verifyRouter() && findStrip();
}

// Returns with the verification still waiting for an answer, so the caller has to close the
// dialog, for example with its cancel button.
QObject *ProvisionScene::verifyAbsentRouter() {
    typeInto(u"routerSsidField"_s, absentRouterSsid);
    typeInto(u"routerPasswordField"_s, u"Whatever123"_s);
    press(u"verifyRouterButton"_s);
    auto *dialog = find<QObject>(u"choiceDialog"_s);
    if (!dialog || !QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }, worldWait))
        return nullptr;
    return dialog;
}

// The pause delays only the reply to the first line. Call this before pressing the link button, so
// both replies are in place.
void ProvisionScene::stripAcknowledges(std::chrono::milliseconds pause) {
    ScriptedStrip::Actions first;
    if (pause.count() > 0)
        first << Action::pause(pause);
    first << Action::send("ip_ok\r\n");
    strip.onLine(0, first);
    strip.onLine(1, {Action::send("connect_ok\r\n")});
}

// The three named colours must match exactly, opacity included. Neutral is black within 0.01 of
// the given opacity, which absorbs rounding: 0.12 kept in 8 bits is 31/255, about 0.1216.
QString roleOf(const QColor &colour, qreal neutralOpacity) {
    if (colour == QColor(u"#0A63D1"_s))
        return u"primary"_s;
    if (colour == QColor(u"#2BD98F"_s))
        return u"success"_s;
    if (colour == QColor(u"#FF5C7A"_s))
        return u"alert"_s;
    if (colour.red() == 0 && colour.green() == 0 && colour.blue() == 0 &&
        qAbs(colour.alphaF() - neutralOpacity) < 0.01)
        return u"neutral"_s;
    return colour.name(QColor::HexArgb);
}

namespace {

// A missing item gives an invalid colour, which roleOf() reports as "#ff000000" and not as a
// neutral badge.
QColor colourOf(const QQuickItem *item) {
    return item ? item->property("color").value<QColor>() : QColor();
}

QString numbersOrAll(const QStringList &numbers, qsizetype all) {
    if (numbers.isEmpty())
        return u"none"_s;
    return numbers.size() == all ? u"all"_s : numbers.join(u',');
}

} // namespace

QString ProvisionScene::stepperBadges() const {
    QStringList badges;
    for (int step = 1; step <= 4; ++step) {
        auto *slot = item(u"stepperStep%1"_s.arg(step));
        const bool checked = find(u"stepCheck"_s, slot)->isVisible();
        const bool digit = find(u"stepDigit"_s, slot)->isVisible();
        // Exactly one of the two may show; both or neither gives "?".
        if (checked == digit)
            badges << u"?"_s;
        else
            badges << (checked ? u"✓"_s : find(u"stepDigit"_s, slot)->property("text").toString());
    }
    return badges.join(u' ');
}

// A colour that is neither primary nor neutral ends the loop with a text naming the badge, so a
// failed comparison shows the cause.
QString ProvisionScene::stepperFilled() const {
    QStringList filled;
    for (int step = 1; step <= 4; ++step) {
        const QString role = roleOf(colourOf(find(u"stepBadge"_s, item(u"stepperStep%1"_s.arg(step)))), 0.12);
        if (role == u"primary")
            filled << QString::number(step);
        else if (role != u"neutral")
            return u"badge %1 in %2"_s.arg(step).arg(role);
    }
    return numbersOrAll(filled, 4);
}

QString ProvisionScene::connectorsFilled() const {
    QStringList filled;
    for (int connector = 1; connector <= 3; ++connector) {
        auto *line = find(u"connectorLine"_s, item(u"stepperConnector%1"_s.arg(connector)));
        const QString role = roleOf(colourOf(line), 0.12);
        if (role == u"primary")
            filled << QString::number(connector);
        else if (role != u"neutral")
            return u"connector %1 in %2"_s.arg(connector).arg(role);
    }
    return numbersOrAll(filled, 3);
}

QString ProvisionScene::cardState(int number) const {
    auto *card = item(u"stepCard%1"_s.arg(number));
    if (!card)
        return u"absent"_s;
    const bool hasContent = find(u"cardContent"_s, card)->property("item").value<QQuickItem *>() != nullptr;
    const bool lockLine = find(u"lockedLine"_s, card)->isVisible();
    const bool lockIcon = find(u"cardLock"_s, card)->isVisible();
    const qreal opacity = card->opacity();
    const bool checked = find(u"cardCheck"_s, card)->isVisible();
    const bool digit = find(u"cardDigit"_s, card)->isVisible();
    // Success, or the warning colour for a step passed without proof.
    const QString borderRole = roleOf(card->property("borderColor").value<QColor>(), 0);
    const bool doneBorder = (borderRole == u"success" || borderRole == u"alert") &&
                            qFuzzyCompare(card->property("borderWidth").toReal(), 1.5);

    const bool open = hasContent && !lockLine && !lockIcon && qFuzzyCompare(opacity, 1.0);
    const bool locked = !hasContent && lockLine && lockIcon && qFuzzyCompare(opacity, 0.55);
    const bool done = checked && !digit && doneBorder;
    const bool notDone = !checked && digit && !doneBorder;
    // Open and locked contradict each other, so they are equal only when both are false, meaning
    // that the parts disagree. Content beside a visible lock line, for instance, fits neither and
    // gives "mixed". Done and notDone work the same way.
    if (open == locked || done == notDone)
        return u"mixed: content %1, lock line %2, lock %3, opacity %4, check %5, digit %6, border %7"_s
            .arg(hasContent)
            .arg(lockLine)
            .arg(lockIcon)
            .arg(opacity)
            .arg(checked)
            .arg(digit)
            .arg(borderRole);
    return (done ? u"done, "_s : QString()) + (open ? u"open"_s : u"locked"_s);
}

// A neutral card badge is black at 0.26, against 0.12 in the stepper.
QString ProvisionScene::cardBadgeRole(int number) const {
    return roleOf(colourOf(find(u"cardBadge"_s, item(u"stepCard%1"_s.arg(number)))), 0.26);
}

QString ProvisionScene::labelOf(const QString &buttonName) const {
    return find(u"buttonLabel"_s, item(buttonName))->property("text").toString();
}

// isVisible() also takes the parents into account, so a spinner inside a hidden button counts as
// not spinning.
bool ProvisionScene::spinning(const QString &buttonName) const {
    return find(u"buttonSpinner"_s, item(buttonName))->isVisible();
}
