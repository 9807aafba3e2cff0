// What a screen reader finds on each screen and dialog: every control that
// can be used names itself in Arabic and says what kind of control it is.
#include "login/login_page_state.h"
#include "provision/provision_page_state.h"
#include "provision_scene.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using Reply = ScriptedHttpServer::Reply;

namespace {

// Roles of what a user operates or reads a value from.
bool isControl(QAccessible::Role role) {
    // A role missing from this list falls to the default, so a control of that role is never
    // collected and neither its name nor its role gets checked. Containers and static text are
    // left out this way.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::MenuItem:
    case QAccessible::ProgressBar:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// Every control under the interface that is shown, as "role|name|objectName";
// every text any interface hands out goes to `texts`.
void collectControls(QAccessibleInterface *interface, QStringList &controls, QStringList &texts,
                     int depth = 0) {
    // A child index can yield no interface, hence the null test before any use. The depth limit
    // ends the walk if the tree ever leads back into itself.
    if (!interface || depth > 64)
        return;
    // Taken before the visibility test, so the texts of a hidden item itself still reach the
    // search for passwords; its children do not, as the walk ends there.
    for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        texts << interface->text(kind);
    const QAccessible::State state = interface->state();
    if (state.invisible)
        return;
    if (isControl(interface->role())) {
        const QObject *object = interface->object();
        // The number goes in first, then both strings in a single call, so a "%" sequence inside
        // an accessible name is not taken for a placeholder. The checks below split the result at
        // "|": section 0 is the role, 1 the name, 2 the object name, which stays empty when the
        // interface has no object.
        controls << u"%1|%2|%3"_s.arg(int(interface->role()))
                        .arg(interface->text(QAccessible::Name), object ? object->objectName() : QString());
    }
    for (int index = 0; index < interface->childCount(); ++index)
        collectControls(interface->child(index), controls, texts, depth + 1);
}

// The two lists differ in reach: `controls` holds only shown items with a control role, `texts`
// the name, value and description of each interface visited, whatever its role.
struct Tree {
    QStringList controls;
    QStringList texts;
};

Tree treeOf(QQuickWindow *window) {
    // What an assistive technology's arrival does: the controls that exist
    // now take on their roles. No platform bridge is needed offscreen.
    QAccessible::setActive(true);
    Tree tree;
    // Starts at the window's own interface at depth 0 and fills both lists in one walk; without an
    // interface both stay empty.
    collectControls(QAccessible::queryAccessibleInterface(window), tree.controls, tree.texts);
    return tree;
}

// The role a control of that name must have; none for a name of no known kind.
std::optional<QAccessible::Role> expectedRole(const QString &objectName) {
    // The order of these tests matters. "modeSwitch" is settled here as a button; left to the
    // "Switch" suffix further down, it would be expected to be a check box.
    if (objectName.endsWith(u"Button") || objectName == u"networkRow" || objectName == u"modeSwitch")
        return QAccessible::Button;
    if (objectName == u"input")
        return QAccessible::EditableText;
    // Comes before the "Entry" suffix: the name "stripEntry" matches both, and must be a radio
    // button, not a menu item.
    if (objectName.startsWith(u"stripEntry"))
        return QAccessible::RadioButton;
    if (objectName.endsWith(u"Entry"))
        return QAccessible::MenuItem;
    if (objectName == u"linkingRing")
        return QAccessible::ProgressBar;
    if (objectName.endsWith(u"Switch"))
        return QAccessible::CheckBox;
    // wronglyCast() reports a control without an expected role, so a new control fails the test
    // until its name fits one of the patterns above.
    return std::nullopt;
}

// The controls whose role is not the one their kind asks for.
QStringList wronglyCast(const QStringList &controls) {
    QStringList found;
    for (const QString &control : controls) {
        const auto role = expectedRole(control.section(u'|', 2, 2));
        // The empty case is tested first, so the role is read only when there is one. The
        // collected role is text, for example "43" for a button, and is turned back into a number
        // to compare.
        if (!role || int(*role) != control.section(u'|', 0, 0).toInt())
            found << control;
    }
    return found;
}

// The controls whose name has no Arabic word.
QStringList unnamed(const QStringList &controls) {
    // One character from U+0600 to U+06FF is enough, so a name mixing Arabic with Latin words
    // passes, while an empty or purely Latin name is reported.
    static const QRegularExpression arabic(u"[\u0600-\u06FF]"_s);
    QStringList found;
    for (const QString &control : controls) {
        if (!control.section(u'|', 1, 1).contains(arabic))
            found << control;
    }
    return found;
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT

private slots:
    // Supplies one row per screen; Qt Test pairs it with the test by the "_data" suffix, so both
    // must be renamed together.
    void everyControlNamesItself_data();
    void everyControlNamesItself();
};

void AccessibleNamesTest::everyControlNamesItself_data() {
    QTest::addColumn<QString>("screen");
    // Each string is both the row's name and the value the branches of the test compare with, so
    // the two must match to the letter. A row that no branch knows would check the window as the
    // scene first shows it.
    for (const char *screen :
         {"sign in", "create account", "provisioning start", "router step", "network picker", "strip found",
          "linking", "timed out", "done", "history", "export dialog", "support report dialog",
          "router check dialog", "log selection menu"})
        QTest::newRow(screen) << QString::fromLatin1(screen);
}

void AccessibleNamesTest::everyControlNamesItself() {
    QFETCH(QString, screen);
    ProvisionScene scene;
    QVERIFY(scene.ready());
    // Waits for the popup's "opened" rather than "visible", as it turns true only once the opening
    // transition has ended. A dialog that is not found gives false at once, without waiting.
    const auto opened = [&](const QString &name) {
        QObject *dialog = scene.find<QObject>(name);
        return dialog && QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }, worldWait);
    };
    if (screen == u"sign in") {
        // Fills the form without submitting it; the password given here is one of the two secrets
        // searched for at the end.
        scene.login->setEmail(u"tech@ravlo.test"_s);
        scene.login->setPassword(u"Secret12"_s);
    } else if (screen == u"create account") {
        scene.login->switchMode();
    } else if (screen == u"provisioning start") {
        QVERIFY(scene.open());
    } else if (screen == u"router step") {
        QVERIFY(scene.openAtRouterStep());
        scene.typeInto(u"routerSsidField"_s, ProvisionScene::routerSsid);
        scene.typeInto(u"routerPasswordField"_s, ProvisionScene::routerKey);
        // Pressed after the key is typed, so the search for secrets at the end runs with the
        // field's eye button used and a real key in it.
        scene.press(u"routerEyeButton"_s);
    } else if (screen == u"network picker") {
        QVERIFY(scene.openAtRouterStep());
        scene.press(u"pickNetworkButton"_s);
        QVERIFY(opened(u"networkPicker"_s));
        // The picker can be open before its networks are listed, so a row is waited for; otherwise
        // the tree might hold no row to check.
        QTRY_VERIFY_WITH_TIMEOUT(scene.item(u"networkRow"_s), worldWait);
    } else if (screen == u"strip found") {
        QVERIFY(scene.open() && scene.confirmStrip() && scene.verifyRouter() && scene.findStrip());
    } else if (screen == u"linking" || screen == u"timed out" || screen == u"done") {
        // These three rows share one path up to the link button. The replies and the limit are set
        // before the screen opens, because the view makes its state then.
        scene.stripAcknowledges();
        if (screen == u"done")
            scene.cloud.setReply(ProvisionScene::claimPath, Reply::json(200, R"({"online":true})"));
        if (screen == u"timed out")
            ProvisionDependencies::appDefaults().timings.claimAttempts = 2;
        QVERIFY(scene.open() && scene.reachLinkStep());
        scene.press(u"linkButton"_s);
        // A timed out link is still in the "linking" phase, so that row waits for this phase too
        // and then for linkTimedOut().
        const QString phase = screen == u"done" ? u"done"_s : u"linking"_s;
        QTRY_COMPARE_WITH_TIMEOUT(scene.state->phaseText(), phase, worldWait);
        if (screen == u"timed out")
            QTRY_VERIFY_WITH_TIMEOUT(scene.state->linkTimedOut(), worldWait);
    } else if (screen == u"history" || screen == u"export dialog") {
        QVERIFY(scene.open());
        scene.click(scene.item(u"historyButton"_s));
        // The history is the third page on the stack, above sign-in and provisioning. Waiting for
        // the stack to be idle keeps a page still in transition out of the tree.
        QTRY_VERIFY(scene.depth() == 3 && scene.waitForStackIdle());
        if (screen == u"export dialog") {
            scene.find<QObject>(u"exportDialog"_s)->setProperty("visible", true);
            QVERIFY(opened(u"exportDialog"_s));
        }
    } else if (screen == u"support report dialog") {
        QVERIFY(scene.open());
        scene.click(scene.item(u"supportReportButton"_s));
        QVERIFY(opened(u"reportDialog"_s));
    } else if (screen == u"router check dialog") {
        QVERIFY(scene.openAtRouterStep());
        // The helper returns the dialog once it is open and null otherwise, so the pointer itself
        // is the check.
        QVERIFY(scene.verifyAbsentRouter());
    } else if (screen == u"log selection menu") {
        QVERIFY(scene.openAtRouterStep());
        auto *text = scene.item(u"logText"_s);
        scene.reveal(text);
        // The click position is computed from the item's place in the window, so the layout has to
        // settle after scrolling first.
        QQuickTest::qWaitForPolish(scene.window);
        QTest::mouseClick(scene.window, Qt::RightButton, {}, ProvisionScene::centreOf(text));
        QVERIFY(opened(u"selectionMenu"_s));
    }
    QQuickTest::qWaitForPolish(scene.window);

    const Tree tree = treeOf(scene.window);
    const QStringList &controls = tree.controls;
    // Without this, an empty tree would pass both checks below, since they only look for offending
    // controls.
    QVERIFY2(!controls.isEmpty(), "no control reached through the accessibility tree");
    QVERIFY2(unnamed(controls).isEmpty(), qPrintable(unnamed(controls).join(u"; "_s)));
    QVERIFY2(wronglyCast(controls).isEmpty(), qPrintable(wronglyCast(controls).join(u"; "_s)));
    // What was typed into a password field is told to nobody, shown or hidden.
    for (const QString &secret : {u"Secret12"_s, ProvisionScene::routerKey})
        QVERIFY2(tree.texts.filter(secret).isEmpty(), qPrintable(tree.texts.filter(secret).join(u"; "_s)));
}

QTEST_MAIN(AccessibleNamesTest)
#include "tst_accessible_names.moc"
