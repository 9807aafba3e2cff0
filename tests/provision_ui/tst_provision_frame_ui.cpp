// The frame of the provisioning screen: title bar and back, the network
// banner, the operation log panel and its selection menu, the floating
// messages, the window's smallest size and the direction of the Latin names
// in what it shows, on the screen's real state in a simulated Wi-Fi world.
#include "bidi_checks.h"
#include "login/login_page_state.h"
#include "provision/provision_page_state.h"
#include "provision_scene.h"
#include "ui/colour_contrast.h"
#include "ui/message_bar_queue.h"
#include "ui/system_fonts.h"

#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using BidiChecks::fsi;
using BidiChecks::lri;

namespace {

// The log panel's scroll view shows its last line.
bool scrolledToEnd(const QQuickItem *scroll) {
    const qreal end = scroll->property("contentHeight").toReal() - scroll->height();
    return qAbs(scroll->property("contentY").toReal() - std::max(0.0, end)) < 0.5;
}

struct ShownMessage {
    QString text;
    QString role;

    friend bool operator==(const ShownMessage &, const ShownMessage &) = default;
};

// The items under the root in the visual tree, all of them or those of the name.
QList<QQuickItem *> itemsNamed(QQuickItem *root, const QString &name) {
    QList<QQuickItem *> found;
    for (QQuickItem *child : root->childItems()) {
        if (name.isEmpty() || child->objectName() == name)
            found << child;
        found << itemsNamed(child, name);
    }
    return found;
}

char *toString(const ShownMessage &message) {
    return QTest::toString(message.role + u": "_s + message.text);
}

// Whether the log's narrow and wide Latin glyphs take the same room.
bool sameAdvances(const QFont &font) {
    const QFontMetricsF metrics(font);
    const qreal narrow = metrics.horizontalAdvance(u"iiiiillll...."_s);
    const qreal wide = metrics.horizontalAdvance(u"WWWWWMMMM0000"_s);
    return narrow > 0 && qAbs(narrow - wide) < 0.01;
}

} // namespace

class ProvisionFrameUiTest : public QObject {
    Q_OBJECT

private slots:
    void titleBarAndBackInEveryPhase_data();
    void titleBarAndBackInEveryPhase();
    void bannerNamesTheNetwork_data();
    void bannerNamesTheNetwork();
    void bannerFollowsTheNetwork();
    void logPanelAppearsWithTheFirstLineAndShowsTheNewest();
    void toolTipsReadInsideTheWindow_data();
    void toolTipsReadInsideTheWindow();
    void logFontAdvancesAlikeWhateverComesFirst_data();
    void logFontAdvancesAlikeWhateverComesFirst();
    void copyButtonCopiesWhatThePanelShows();
    void messagesQueueInOrderAndColour();
    void columnIsNarrowAndScrollsAsAWhole();
    void logHasTheUsualSelectionMenu();
    void buttonLabelsStayInsideAtTheSmallestWindow();
    void shownTextsKeepLatinNamesInTheirDirection();
};

void ProvisionFrameUiTest::titleBarAndBackInEveryPhase_data() {
    QTest::addColumn<QString>("phase");
    QTest::newRow("wizard") << u"wizard"_s;
    QTest::newRow("linking") << u"linking"_s;
    QTest::newRow("done") << u"done"_s;
}

void ProvisionFrameUiTest::titleBarAndBackInEveryPhase() {
    QFETCH(QString, phase);

    ProvisionScene scene;
    scene.stripAcknowledges();
    if (phase == u"done")
        scene.cloud.setReply(ProvisionScene::claimPath,
                             {200, QByteArray("application/json"), R"({"online":true})"});
    // A countdown that is still running when back is pressed.
    ProvisionDependencies::appDefaults().timings.countdownTick = 1s;
    QVERIFY(scene.open());
    auto *bar = scene.item(u"provisionTitleBar"_s);
    QCOMPARE(RootScene::textOf(scene.find(u"titleText"_s, bar)), u"ربط مشترك جديد"_s);
    auto *icon = scene.find(u"titleIcon"_s, bar);
    QCOMPARE(icon->size(), QSizeF(30, 30));
    // Right to left: back at the right edge, the icon beside it, the title after.
    const QRectF back = ProvisionScene::sceneRect(scene.find(u"backButton"_s, bar));
    QVERIFY(back.center().x() > ProvisionScene::sceneRect(icon).center().x());
    QVERIFY(ProvisionScene::sceneRect(icon).left() >
            ProvisionScene::sceneRect(scene.find(u"titleText"_s, bar)).right());

    if (phase != u"wizard") {
        QVERIFY(scene.reachLinkStep());
        scene.press(u"linkButton"_s);
        QTRY_COMPARE_WITH_TIMEOUT(scene.state->phaseText(), phase, worldWait);
    }
    QPointer<ProvisionPageState> state = scene.state;
    const bool linking = phase == u"linking";
    QCOMPARE(state->linkTimerActive(), linking);

    scene.press(scene.find(u"backButton"_s, bar));
    if (linking) {
        // The strip has the settings and the cloud has not seen it: back asks first.
        auto *dialog = scene.find<QObject>(u"choiceDialog"_s);
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(scene.depth(), 2);
        scene.click(scene.find(u"confirmButton"_s, dialog));
    }
    QTRY_COMPARE(scene.depth(), 1);
    QVERIFY(scene.waitForStackIdle());
    QCOMPARE(scene.currentPage()->objectName(), u"loginPage"_s);
    // The screen is gone with its state, its timers and its messages.
    QTRY_VERIFY(!state);
    QTRY_VERIFY(!scene.login->busy());
}

void ProvisionFrameUiTest::bannerNamesTheNetwork_data() {
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("glyph");

    QTest::newRow("none") << QString() << u"غير متصل بأي شبكة واي فاي"_s << u"neutral"_s << u"\ue648"_s;
    QTest::newRow("strip") << u"MERAK_TAP_1A2B3C"_s
                           << u"متصل الآن بشبكة المشترك: "_s + fsi(u"MERAK_TAP_1A2B3C"_s) << u"success"_s
                           << u"\ue1e2"_s;
    QTest::newRow("strip prefix in other case")
        << u"merak_tap_1A2B3C"_s << u"متصل الآن بشبكة: "_s + fsi(u"merak_tap_1A2B3C"_s) << u"primary"_s
        << u"\ue63e"_s;
    QTest::newRow("router") << u"Home-2.4G"_s << u"متصل الآن بشبكة: "_s + fsi(u"Home-2.4G"_s) << u"primary"_s
                            << u"\ue63e"_s;
}

void ProvisionFrameUiTest::bannerNamesTheNetwork() {
    QFETCH(QString, joined);
    QFETCH(QString, text);
    QFETCH(QString, role);
    QFETCH(QString, glyph);

    ProvisionScene scene;
    scene.wifi.addNetwork(u"merak_tap_1A2B3C"_s, QString(), {3});
    scene.wifi.setJoined(joined);
    QVERIFY(scene.open());
    auto *banner = scene.item(u"networkBanner"_s);
    auto *label = scene.find(u"bannerText"_s, banner);
    auto *icon = scene.find(u"bannerIcon"_s, banner);
    if (!joined.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(RootScene::textOf(label), text, worldWait);
    QTRY_VERIFY_WITH_TIMEOUT(scene.state->hasCurrentSsid() == !joined.isEmpty(), worldWait);
    QCOMPARE(RootScene::textOf(label), text);
    QCOMPARE(RootScene::textOf(icon), glyph);
    const QColor colour = icon->property("color").value<QColor>();
    QCOMPARE(roleOf(colour, 0.38), role);
    // The box is tinted with the same colour.
    const QColor tint = banner->property("color").value<QColor>();
    QCOMPARE(tint.rgb(), colour.rgb());
    QVERIFY(qAbs(tint.alphaF() - 0.08) < 0.01);
    // The text is in the role's colour where that reads on the box, else in a darker shade of it.
    const QColor textColour = label->property("color").value<QColor>();
    const QColor box = ColourContrast::over(tint, QColor(u"#EFF5FC"_s));
    QVERIFY2(ColourContrast::ratio(textColour, box) >= 4.5, qPrintable(textColour.name()));
    if (role != u"neutral")
        QCOMPARE(textColour.hsvHue(), ColourContrast::over(colour, QColor(u"#EFF5FC"_s)).hsvHue());
    // Right to left: the icon at the right, the text before it.
    QVERIFY(ProvisionScene::sceneRect(icon).center().x() > ProvisionScene::sceneRect(banner).center().x());
}

void ProvisionFrameUiTest::bannerFollowsTheNetwork() {
    ProvisionScene scene;
    QVERIFY(scene.open());
    auto *label = scene.find(u"bannerText"_s, scene.item(u"networkBanner"_s));
    QTRY_COMPARE_WITH_TIMEOUT(RootScene::textOf(label),
                              u"متصل الآن بشبكة المشترك: "_s + fsi(u"MERAK_TAP_1A2B3C"_s), worldWait);

    scene.wifi.setJoined(ProvisionScene::routerSsid);
    QTRY_COMPARE_WITH_TIMEOUT(RootScene::textOf(label), u"متصل الآن بشبكة: "_s + fsi(u"Home-2.4G"_s),
                              worldWait);
    scene.wifi.setJoined(QString());
    QTRY_COMPARE_WITH_TIMEOUT(RootScene::textOf(label), u"غير متصل بأي شبكة واي فاي"_s, worldWait);
}

// An icon button's hint: a bubble of its own, its whole text in it, the text
// standing out from the fill, the bubble inside the window also for a
// button at the window's edge in the smallest window.
void ProvisionFrameUiTest::toolTipsReadInsideTheWindow_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint");
    QTest::newRow("history, at the window's edge") << u"historyButton"_s << u"سجل عمليات الربط"_s;
    QTest::newRow("support report") << u"supportReportButton"_s << u"حفظ تقرير للدعم الفني"_s;
    QTest::newRow("copy the log, over the log panel") << u"copyLogButton"_s << u"نسخ السجل"_s;
}

void ProvisionFrameUiTest::toolTipsReadInsideTheWindow() {
    QFETCH(QString, button);
    QFETCH(QString, hint);
    ProvisionScene scene;
    QVERIFY(scene.open());
    scene.messages->setDisplayTime(50);
    scene.messages->setGapTime(10);
    QVERIFY(scene.confirmStrip());
    scene.window->resize(scene.window->minimumSize());
    // No message bar lies over the button.
    QTRY_VERIFY(!scene.messages->showing());
    auto *control = scene.item(button);
    QVERIFY(control);
    scene.reveal(control);
    QQuickTest::qWaitForPolish(scene.window);
    QTest::mouseMove(scene.window, ProvisionScene::centreOf(control));

    auto *tip = scene.find<QObject>(button + u"ToolTip"_s);
    QVERIFY(tip);
    QTRY_VERIFY(tip->property("opened").toBool());
    auto *bubble = tip->property("background").value<QQuickItem *>();
    auto *text = tip->property("contentItem").value<QQuickItem *>();
    QCOMPARE(RootScene::textOf(text), hint);
    const QRectF shown = ProvisionScene::sceneRect(bubble);
    const QRectF window(QPointF(0, 0), QSizeF(scene.window->size()));
    QVERIFY2(shown.width() > 0 && shown.height() > 0, "the bubble has no size");
    QVERIFY2(
        window.contains(shown),
        qPrintable(
            u"bubble at %1,%2 %3×%4"_s.arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    // The whole text inside the bubble, nothing cut.
    QVERIFY(!text->property("truncated").toBool());
    QVERIFY(shown.contains(ProvisionScene::sceneRect(text)));
    QVERIFY(text->property("contentWidth").toReal() <= text->width() + 0.5);
    const QColor fill = bubble->property("color").value<QColor>();
    QCOMPARE(fill.alpha(), 255);
    QVERIFY(ColourContrast::ratio(text->property("color").value<QColor>(), fill) >= 4.5);
}

// A face named first that is proportional, or missing, or an icon font, is
// passed over for one whose glyphs advance alike.
void ProvisionFrameUiTest::logFontAdvancesAlikeWhateverComesFirst_data() {
    QTest::addColumn<QStringList>("families");
    QTest::newRow("a proportional face first") << QStringList{u"DejaVu Sans"_s, u"Noto Sans"_s};
    QTest::newRow("a missing face first") << QStringList{u"No Such Mono"_s};
    QTest::newRow("the icon font first") << QStringList{u"Material Icons"_s};
    QTest::newRow("nothing named") << QStringList{};
}

void ProvisionFrameUiTest::logFontAdvancesAlikeWhateverComesFirst() {
    QFETCH(QStringList, families);
    const QFont font = SystemFonts::firstEvenFont(families, 11);
    QVERIFY2(sameAdvances(font), qPrintable(QFontInfo(font).family()));
    QVERIFY(!families.contains(QFontInfo(font).family()));
    QCOMPARE(font.pixelSize(), 11);
}

void ProvisionFrameUiTest::logPanelAppearsWithTheFirstLineAndShowsTheNewest() {
    ProvisionScene scene;
    QVERIFY(scene.open());
    QVERIFY(!scene.item(u"logPanel"_s));

    QVERIFY(scene.confirmStrip());
    auto *panel = scene.item(u"logPanel"_s);
    QVERIFY(panel);
    QCOMPARE(panel->height(), 160.0);
    QCOMPARE(RootScene::textOf(scene.find(u"logHeading"_s, panel)), u"سجل العملية"_s);
    auto *text = scene.item(u"logText"_s);
    QCOMPARE(RootScene::textOf(text), u"[09:05:07] متصل بشبكة المشترك: "_s + fsi(u"MERAK_TAP_1A2B3C"_s));
    QCOMPARE(text->property("readOnly").toBool(), true);
    QCOMPARE(text->property("selectByMouse").toBool(), true);
    // Narrow and wide Latin glyphs advance alike, whatever fonts this machine has.
    const QFont font = text->property("font").value<QFont>();
    QCOMPARE(font.styleHint(), QFont::Monospace);
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY2(sameAdvances(font), qPrintable(QFontInfo(font).family()));
    // Below the wizard, as the column's last child.
    QVERIFY(ProvisionScene::sceneRect(panel).top() >=
            ProvisionScene::sceneRect(scene.item(u"stepCard4"_s)).bottom());

    // Many lines: the panel keeps its height and shows the newest after the frame.
    auto *scroll = scene.item(u"logScroll"_s);
    for (int line = 1; line <= 40; ++line)
        scene.state->_log(u"line %1"_s.arg(line));
    QCOMPARE(panel->height(), 160.0);
    QVERIFY(scroll->property("contentHeight").toReal() > 3 * scroll->height());
    QTRY_VERIFY(scrolledToEnd(scroll));
    QCOMPARE(RootScene::textOf(text), scene.state->logText());

    // Scrolled back by the user, then a new line: the newest is in view again.
    scroll->setProperty("contentY", 0);
    scene.state->_log(u"the newest line"_s);
    QTRY_VERIFY(scrolledToEnd(scroll));
    QVERIFY(RootScene::textOf(text).endsWith(u"] the newest line"_s));

    // Gone after a reset, back with the next line.
    scene.state->reset();
    QTRY_VERIFY(!scene.item(u"logPanel"_s));
    QVERIFY(scene.confirmStrip());
    QVERIFY(scene.item(u"logPanel"_s));
}

void ProvisionFrameUiTest::copyButtonCopiesWhatThePanelShows() {
    ProvisionScene scene;
    QVERIFY(scene.open());
    scene.messages->setDisplayTime(100);
    scene.messages->setGapTime(20);
    QVERIFY(scene.confirmStrip());
    scene.state->_log(u"second line"_s);
    scene.state->_log(u"third line"_s);
    QGuiApplication::clipboard()->setText(u"before"_s);

    auto *button = scene.item(u"copyLogButton"_s);
    auto *tip = scene.find<QObject>(u"copyLogButtonToolTip"_s);
    QCOMPARE(tip->property("text").toString(), u"نسخ السجل"_s);
    QVERIFY(!tip->property("visible").toBool());
    // The confirmation's bar is gone, so nothing floats over the button.
    QTRY_VERIFY(!scene.messages->showing());
    scene.reveal(button);
    QQuickTest::qWaitForPolish(scene.window);
    QTest::mouseMove(scene.window, ProvisionScene::centreOf(button));
    QTRY_VERIFY(tip->property("visible").toBool());

    scene.press(button);
    const QString expected = u"[09:05:07] متصل بشبكة المشترك: "_s + fsi(u"MERAK_TAP_1A2B3C"_s) +
                             u"\n[09:05:07] second line\n"
                             u"[09:05:07] third line"_s;
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(RootScene::textOf(scene.item(u"logText"_s)), expected);
    // The confirmation, in the success colour, after the confirmation of step 1.
    QTRY_COMPARE_WITH_TIMEOUT(scene.messages->text(), u"تم نسخ السجل — أرسله لنا لفحص المشكلة"_s, worldWait);
    QVERIFY(!scene.messages->error());
}

void ProvisionFrameUiTest::messagesQueueInOrderAndColour() {
    ProvisionScene scene;
    QVERIFY(scene.open());
    // Tall enough that the floating bar does not cover the log's copy button.
    scene.window->resize(1280, 1700);
    scene.messages->setDisplayTime(150);
    scene.messages->setGapTime(20);
    auto *bar = scene.find<QObject>(u"messageBar"_s);
    auto *background = bar->property("background").value<QQuickItem *>();
    auto *text = scene.item(u"messageText"_s);
    QList<ShownMessage> shown;
    QObject::connect(scene.messages, &MessageBarQueue::currentChanged, scene.messages, [&] {
        // A bar without height would show its text on nothing.
        if (scene.messages->showing() && bar->property("visible").toBool() && background->height() > 30)
            shown << ShownMessage{RootScene::textOf(text),
                                  roleOf(background->property("color").value<QColor>(), 0)};
    });

    // Raised one right after the other: a success, two input errors and a success.
    QVERIFY(scene.confirmStrip());
    scene.press(u"verifyRouterButton"_s);
    scene.typeInto(u"routerSsidField"_s, u"Home"_s);
    scene.typeInto(u"routerPasswordField"_s, u"short"_s);
    scene.press(u"verifyRouterButton"_s);
    scene.press(u"copyLogButton"_s);

    const QList<ShownMessage> expected{
        {u"تم تأكيد الاتصال بشبكة المشترك"_s, u"success"_s},
        {u"أدخل اسم شبكة الراوتر"_s, u"alert"_s},
        {u"كلمة مرور "_s + lri(u"WPA2"_s) + u" لا تقل عن 8 أحرف — راجع البيانات"_s, u"alert"_s},
        {u"تم نسخ السجل — أرسله لنا لفحص المشكلة"_s, u"success"_s},
    };
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= expected.size(), worldWait);
    QCOMPARE(shown, expected);
    QTRY_VERIFY(!bar->property("visible").toBool());
    // Floating over the bottom of the window, inside it, laid out right to left.
    const QRectF window(0, 0, scene.window->width(), scene.window->height());
    QVERIFY(window.contains(ProvisionScene::sceneRect(background)));
}

void ProvisionFrameUiTest::columnIsNarrowAndScrollsAsAWhole() {
    ProvisionScene scene;
    QVERIFY(scene.open());
    auto *body = scene.item(u"provisionBody"_s);
    auto *column = scene.item(u"provisionColumn"_s);
    QCOMPARE(column->width(), 560.0);
    QCOMPARE(ProvisionScene::sceneRect(column).center().x(), ProvisionScene::sceneRect(body).center().x());
    QVERIFY(body->property("contentHeight").toReal() > body->height());

    // The stepper and the banner scroll away with the cards.
    auto *stepper = scene.item(u"stepper"_s);
    const qreal stepperTop = ProvisionScene::sceneRect(stepper).top();
    body->setProperty("contentY", 200);
    QQuickTest::qWaitForPolish(scene.window);
    QCOMPARE(ProvisionScene::sceneRect(stepper).top(), stepperTop - 200);

    // A narrow window: the column keeps a margin of 20 on each side.
    scene.window->resize(400, 700);
    QTRY_COMPARE(column->width(), 360.0);
    // The stepper runs right to left: step 1 at the right.
    const QRectF first = ProvisionScene::sceneRect(scene.item(u"stepperStep1"_s));
    const QRectF last = ProvisionScene::sceneRect(scene.item(u"stepperStep4"_s));
    QVERIFY(first.left() > last.right());
}

void ProvisionFrameUiTest::logHasTheUsualSelectionMenu() {
    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());
    scene.state->_log(u"second line"_s);
    auto *text = scene.item(u"logText"_s);
    scene.reveal(text);
    QGuiApplication::clipboard()->setText(u"before"_s);
    auto *menu = scene.find<QObject>(u"selectionMenu"_s);
    QVERIFY2(menu, "no selection menu");
    auto *copy = scene.item(u"copyEntry"_s);
    auto *selectAll = scene.item(u"selectAllEntry"_s);
    QCOMPARE(RootScene::textOf(copy), u"نسخ"_s);
    QCOMPARE(RootScene::textOf(selectAll), u"تحديد الكل"_s);
    const auto rightClick = [&] {
        QQuickTest::qWaitForPolish(scene.window);
        QTest::mouseClick(scene.window, Qt::RightButton, {}, ProvisionScene::centreOf(text));
        QTRY_VERIFY(menu->property("opened").toBool());
    };

    // Nothing selected yet: only "select all" can be used.
    rightClick();
    QVERIFY(!copy->isEnabled());
    QVERIFY(selectAll->isEnabled());
    scene.click(selectAll);
    QTRY_VERIFY(!menu->property("visible").toBool());
    QCOMPARE(text->property("selectedText").toString(), scene.state->logText());

    // The selection is kept by the right click and copied as it is.
    rightClick();
    QVERIFY(copy->isEnabled());
    scene.click(copy);
    QTRY_VERIFY(!menu->property("visible").toBool());
    QCOMPARE(QGuiApplication::clipboard()->text(), scene.state->logText());

    // The menu key opens it too.
    text->forceActiveFocus();
    QTest::keyClick(scene.window, Qt::Key_Menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    QTest::keyClick(scene.window, Qt::Key_Escape);
    QTRY_VERIFY(!menu->property("visible").toBool());
}

void ProvisionFrameUiTest::buttonLabelsStayInsideAtTheSmallestWindow() {
    ProvisionScene scene;
    QVERIFY(scene.open());
    const QSize smallest = scene.window->minimumSize();
    QVERIFY2(smallest.width() >= 320 && smallest.height() >= 480, "no sensible smallest size");
    QVERIFY(smallest.width() < 1280 && smallest.height() < 720);
    scene.window->resize(smallest);
    QTRY_COMPARE(scene.item(u"provisionColumn"_s)->width(), smallest.width() - 40.0);

    // Every button label of the wizard (all cards open) and of the timed-out linking view.
    QStringList checked;
    const auto labelsFit = [&] {
        QQuickTest::qWaitForPolish(scene.window);
        QStringList outside;
        for (QQuickItem *label : itemsNamed(scene.window->contentItem(), u"buttonLabel"_s)) {
            if (!label->isVisible())
                continue;
            QQuickItem *button = label->parentItem();
            while (button && !button->inherits("QQuickAbstractButton"))
                button = button->parentItem();
            const QRectF shape = ProvisionScene::sceneRect(button);
            const QRectF text = ProvisionScene::sceneRect(label);
            checked << RootScene::textOf(label);
            if (!shape.contains(text) || label->property("contentWidth").toReal() > label->width() + 0.5)
                outside << RootScene::textOf(label);
        }
        return outside;
    };
    QCOMPARE(labelsFit(), QStringList());
    QVERIFY(scene.reachLinkStep());
    QCOMPARE(labelsFit(), QStringList());
    scene.stripAcknowledges();
    scene.press(u"linkButton"_s);
    QTRY_VERIFY_WITH_TIMEOUT(scene.state->linkTimedOut(), worldWait);
    QCOMPARE(labelsFit(), QStringList());
    for (const QString &label : {u"تأكيد الاتصال بشبكة المشترك"_s, u"إعدادات الواي فاي"_s, u"ربط المشترك"_s,
                                 u"إعادة المحاولة"_s, u"البدء من جديد"_s})
        QVERIFY2(checked.contains(label), qPrintable(label));
}

void ProvisionFrameUiTest::shownTextsKeepLatinNamesInTheirDirection() {
    ProvisionScene scene;
    QVERIFY(scene.open());
    QStringList shown;
    const auto collect = [&] {
        QQuickTest::qWaitForPolish(scene.window);
        for (QQuickItem *item : itemsNamed(scene.window->contentItem(), QString())) {
            if (item->isVisible() && item->metaObject()->indexOfProperty("text") >= 0)
                shown << item->property("text").toString();
        }
    };
    QTRY_VERIFY_WITH_TIMEOUT(scene.state->hasCurrentSsid(), worldWait);
    collect();
    QVERIFY(scene.confirmStrip());
    QVERIFY(scene.verifyAbsentRouter());
    collect();
    scene.click(scene.item(u"cancelButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!scene.state->verifying(), worldWait);
    scene.state->setRouterSsid(QString());
    scene.state->setRouterPassword(QString());
    QVERIFY(scene.reachLinkStep());
    collect();

    for (const QString &name : {u"MERAK_TAP_"_s, u"SSID"_s, ProvisionScene::absentRouterSsid, u"Home-2.4G"_s,
                                u"الشبكة غير مرصودة"_s})
        QVERIFY2(
            std::any_of(shown.begin(), shown.end(), [&](const QString &text) { return text.contains(name); }),
            qPrintable(name));
    const QStringList faults = BidiChecks::textsWithUnisolatedLatin(shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(ProvisionFrameUiTest)
#include "tst_provision_frame_ui.moc"
