// Step 2's network picker and router checks as a technician meets them: the
// list of networks in range, choosing and refreshing it, why it is empty, the
// questions about the router fields and the pass phrase shown left to right,
// on the screen's real state in a simulated Wi-Fi world.
#include "provision/provision_page_state.h"
#include "provision_scene.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The space at the end belongs to the network's name. Trimming it anywhere between the list, the
// field and the join command would ask for a different network.
const QString cafe = u"Cafe "_s;
const QString cafeKey = u"CafePass 24"_s;

// Walks the tree of visual children depth first and appends every match to found, without clearing
// what the caller already has there. It goes on below a match as well. Only items that are really
// visible count, and an item inside a hidden parent is not.
void collect(QQuickItem *root, const QString &name, QList<QQuickItem *> &found) {
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name && child->isVisible())
            found << child;
        collect(child, name, found);
    }
}

// The picker's rows from top to bottom: "name | details | signal".
QStringList rowsShown(const ProvisionScene &scene) {
    QList<QQuickItem *> rows;
    collect(scene.window->contentItem(), u"networkRow"_s, rows);
    // The order of children in the item tree need not be the order on screen, so the rows are
    // sorted by their top edge in the scene. The tests on signal order rely on this.
    std::sort(rows.begin(), rows.end(), [](QQuickItem *a, QQuickItem *b) {
        return ProvisionScene::sceneRect(a).top() < ProvisionScene::sceneRect(b).top();
    });
    QStringList shown;
    for (QQuickItem *row : rows)
        shown << RootScene::textOf(scene.find(u"networkName"_s, row)) + u" | "_s +
                     RootScene::textOf(scene.find(u"networkDetails"_s, row)) + u" | "_s +
                     RootScene::textOf(scene.find(u"networkSignal"_s, row));
    return shown;
}

QQuickItem *rowNamed(const ProvisionScene &scene, const QString &ssid) {
    QList<QQuickItem *> rows;
    collect(scene.window->contentItem(), u"networkRow"_s, rows);
    for (QQuickItem *row : rows) {
        // The picker shows each name between the marks U+2068 and U+2069, so the bare name would
        // never match. The comparison is exact, including a space at the end. A name that is not
        // listed gives nullptr.
        if (RootScene::textOf(scene.find(u"networkName"_s, row)) == QChar(0x2068) + ssid + QChar(0x2069))
            return row;
    }
    return nullptr;
}

// Opens the picker through its button and waits for the list to be read.
QObject *openPicker(ProvisionScene &scene) {
    scene.press(u"pickNetworkButton"_s);
    // Looked up as a QObject because a popup is not itself an item; its state is read through
    // properties. "opened" turns true only once the opening has finished, and the list is ready
    // only when it is loaded and no new read is under way. If either wait runs out, the caller
    // gets nullptr and its QVERIFY fails.
    auto *picker = scene.find<QObject>(u"networkPicker"_s);
    if (!picker || !QTest::qWaitFor([&] { return picker->property("opened").toBool(); }, worldWait) ||
        !QTest::qWaitFor(
            [&] { return scene.state->networks()->loaded() && !scene.state->networks()->loading(); },
            worldWait))
        return nullptr;
    // Items get their final positions in the polish step. Without this wait, the sorting by
    // position in rowsShown() could read an unfinished layout.
    QQuickTest::qWaitForPolish(scene.window);
    return picker;
}

} // namespace

// Each test, and each row of a table, builds its own ProvisionScene, so networks, typed text and
// recorded commands do not carry over from one case to the next.
class ProvisionPickerUiTest : public QObject {
    Q_OBJECT

private slots:
    void pickingFillsTheExactNameAndVerifies();
    void refreshShowsWhatChanged();
    void emptyPickerSaysWhy_data();
    void emptyPickerSaysWhy();
    void questionsThroughTheDialog_data();
    void questionsThroughTheDialog();
    void wpa3RouterIsRefusedBeforeTheJoin();
    void shownPassPhraseRunsLeftToRight_data();
    void shownPassPhraseRunsLeftToRight();
};

void ProvisionPickerUiTest::pickingFillsTheExactNameAndVerifies() {
    ProvisionScene scene;
    // The networks are added out of order to test the sorting. Their arguments return in the rows:
    // channel 1 reads as 2.4 GHz, channels 36 and 149 as 5 GHz only, and the last number is the
    // signal, 66 here becoming "66%".
    scene.wifi.addNetwork(cafe, u"wpa2"_s, cafeKey, {1}, 66);
    scene.wifi.addNetwork(u"Studio-WPA3"_s, u"wpa3"_s, u"StudioPass24"_s, {11}, 64);
    scene.wifi.addNetwork(u"Office-5G"_s, u"wpa2"_s, u"OfficePass24"_s, {36, 149}, 90);
    // A network without a name has nothing to offer for picking. Its signal of 99 would put it at
    // the top of the list, so it could not go unnoticed if it were let through.
    scene.wifi.addNetwork(QString(), u"wpa2"_s, u"HiddenPass24"_s, {6}, 99);
    QVERIFY(scene.openAtRouterStep());

    QObject *picker = openPicker(scene);
    QVERIFY(picker);
    // Strongest first; neither the strip nor the hidden network is offered.
    QCOMPARE(rowsShown(scene), QStringList({
                                   u"\u2068Office-5G\u2069 | 5 جيجا فقط · محمية | 90%"_s,
                                   u"\u2068Home-2.4G\u2069 | 2.4 جيجا · محمية | 80%"_s,
                                   u"\u2068Cafe \u2069 | 2.4 جيجا · محمية · الاسم ينتهي بمسافة | 66%"_s,
                                   u"\u2068Studio-WPA3\u2069 | 2.4 جيجا · \u2066WPA3\u2069 فقط | 64%"_s,
                               }));
    // The picker lies inside the window and is laid out right to left: the name starts at the right.
    auto *frame = qobject_cast<QQuickItem *>(picker->property("background").value<QObject *>());
    // The popup has no geometry as an item, so its background item stands for the area it covers.
    const QRectF box = ProvisionScene::sceneRect(frame);
    QVERIFY(QRectF(0, 0, scene.window->width(), scene.window->height()).contains(box));
    QQuickItem *row = rowNamed(scene, cafe);
    QVERIFY(row);
    const QRectF name = ProvisionScene::sceneRect(scene.find(u"networkName"_s, row));
    const QRectF signal = ProvisionScene::sceneRect(scene.find(u"networkSignal"_s, row));
    QVERIFY(name.center().x() > signal.center().x());

    scene.click(row);
    QTRY_VERIFY_WITH_TIMEOUT(!picker->property("visible").toBool(), worldWait);
    // The field and the page state are compared separately, both with the final space, so a loss
    // on the way from one to the other would show.
    QCOMPARE(scene.input(u"routerSsidField"_s)->property("text").toString(), cafe);
    QCOMPARE(scene.state->routerSsid(), cafe);

    scene.typeInto(u"routerPasswordField"_s, cafeKey);
    scene.press(u"verifyRouterButton"_s);
    // routerOk alone could be seen while the check is still finishing; waiting for both makes the
    // counts below final.
    QTRY_VERIFY_WITH_TIMEOUT(scene.state->routerOk() && !scene.state->verifying(), worldWait);
    // The name must reach the command in quotes with its space kept. The count of 1 also shows
    // that one press led to a single join.
    QCOMPARE(scene.invocationsStartingWith({u"wlan"_s, u"connect"_s, u"name=\"Cafe \""_s}), 1);
    QCOMPARE(scene.cardState(2), u"done, open"_s);
}

void ProvisionPickerUiTest::refreshShowsWhatChanged() {
    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());
    QVERIFY(openPicker(scene));
    QCOMPARE(rowsShown(scene).size(), 1);

    // Added after the picker has read its list, so the open picker can learn of it only through
    // the refresh.
    scene.wifi.addNetwork(u"Neighbour"_s, u"wpa2"_s, u"NeighbourPass"_s, {3}, 95);
    // Opening the picker has already caused scans, so the count is taken here and the test looks
    // at the difference: one click must add exactly one.
    const int scansBefore =
        scene.invocationsStartingWith({u"wlan"_s, u"show"_s, u"networks"_s, u"mode=bssid"_s});
    scene.click(scene.item(u"refreshNetworksButton"_s));

    // The new list arrives later, so the test waits for the second row. The neighbour's signal of
    // 95 must then place it above the 80 of the network that was there first.
    QTRY_COMPARE_WITH_TIMEOUT(rowsShown(scene).size(), 2, worldWait);
    QCOMPARE(rowsShown(scene).first(), u"\u2068Neighbour\u2069 | 2.4 جيجا · محمية | 95%"_s);
    QCOMPARE(scene.invocationsStartingWith({u"wlan"_s, u"show"_s, u"networks"_s, u"mode=bssid"_s}),
             scansBefore + 1);
}

void ProvisionPickerUiTest::emptyPickerSaysWhy_data() {
    QTest::addColumn<QString>("world");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pages");
    // Only this case is expected to open a settings page, since it is the one the technician can
    // resolve in Windows. The other rows expect no page at all.
    QTest::newRow("location refused")
        << u"location"_s
        << u"\u2066Windows\u2069 يمنع قراءة شبكات الواي فاي قبل تفعيل \"خدمات الموقع\" — فعّلها "
           u"من النافذة التي ستفتح الآن ثم أعد المحاولة."_s
        << QStringList{u"ms-settings:privacy-location"_s};
    QTest::newRow("no adapter") << u"adapter"_s
                                << u"لا يوجد محول واي فاي في هذا الكمبيوتر — استخدم لاب توب به واي فاي"_s
                                << QStringList();
    // The strip's own network is in range but is not offered as a router, so a world with just
    // that network counts as empty.
    QTest::newRow("only the strip")
        << u"strip"_s
        << u"لا توجد شبكات قريبة يراها الكمبيوتر — اضغط تحديث، أو اكتب اسم الشبكة إن "
           u"كانت مخفية."_s
        << QStringList();
}

void ProvisionPickerUiTest::emptyPickerSaysWhy() {
    QFETCH(QString, world);
    QFETCH(QString, text);
    QFETCH(QStringList, pages);
    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());
    // The world changes only after step 2 has been reached, so getting there runs in a working
    // world and the picker alone meets the problem. The last branch keeps the first network of the
    // simulated world and drops the rest.
    if (world == u"location")
        scene.wifi.setLocation(u"refused"_s);
    else if (world == u"adapter")
        scene.wifi.setAdapter(false);
    else
        scene.wifi.set(u"networks"_s, QJsonArray{scene.wifi.state()[u"networks"_s].toArray().first()});

    QVERIFY(openPicker(scene));

    QVERIFY(rowsShown(scene).isEmpty());
    QCOMPARE(RootScene::textOf(scene.item(u"networksEmptyText"_s)), text);
    QTRY_COMPARE_WITH_TIMEOUT(scene.openedPages(), pages, worldWait);
    // Typing stays possible.
    scene.click(scene.item(u"closePickerButton"_s));
    // An empty list must not block the step: in all three worlds a name typed by hand still
    // reaches the page state.
    scene.typeInto(u"routerSsidField"_s, u"Hidden-Net"_s);
    QCOMPARE(scene.state->routerSsid(), u"Hidden-Net"_s);
}

void ProvisionPickerUiTest::questionsThroughTheDialog_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("confirmLabel");
    QTest::addColumn<QString>("cancelLabel");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("passwordAfter");
    QTest::addColumn<bool>("verified");

    // Digits from an Arabic keyboard look right to the reader but are other characters than 0-9.
    // Converting GoodPass٢٠٢٤ must give the scene's router key, which is why only the confirmed
    // rows end up verified.
    const QString arabicDigits = u"GoodPass٢٠٢٤"_s;
    const QString digitsTitle = u"أرقام عربية في كلمة المرور"_s;
    const QString convert = u"تحويلها إلى \u20660-9\u2069"_s;
    const QString keep = u"إبقاؤها كما كُتبت"_s;
    QTest::newRow("digits converted") << arabicDigits << digitsTitle << convert << keep << u"confirm"_s
                                      << ProvisionScene::routerKey << true;
    QTest::newRow("digits kept as typed")
        << arabicDigits << digitsTitle << convert << keep << u"cancel"_s << arabicDigits << false;
    QTest::newRow("digits, dialog closed outside")
        << arabicDigits << digitsTitle << convert << keep << u"outside"_s << arabicDigits << false;
    // The mark appended here cannot be seen in the field. Removing it leaves exactly the router
    // key, so the check can then succeed.
    QTest::newRow("direction mark removed")
        << ProvisionScene::routerKey + u"\u200F"_s << u"رموز غير مرئية"_s << u"إزالتها والمتابعة"_s
        << u"إلغاء"_s << u"confirm"_s << ProvisionScene::routerKey << true;
}

void ProvisionPickerUiTest::questionsThroughTheDialog() {
    QFETCH(QString, password);
    QFETCH(QString, title);
    QFETCH(QString, confirmLabel);
    QFETCH(QString, cancelLabel);
    QFETCH(QString, answer);
    QFETCH(QString, passwordAfter);
    QFETCH(bool, verified);
    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());
    scene.typeInto(u"routerSsidField"_s, ProvisionScene::routerSsid);
    // Typed on an Arabic keyboard, which the test cannot press: set as the field would.
    scene.input(u"routerPasswordField"_s)->setProperty("text", password);
    QCOMPARE(scene.state->routerPassword(), password);
    const int scansBefore = scene.invocationsStartingWith({u"wlan"_s, u"show"_s, u"networks"_s});
    scene.press(u"verifyRouterButton"_s);

    auto *dialog = scene.find<QObject>(u"choiceDialog"_s);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->property("opened").toBool(), worldWait);
    QCOMPARE(dialog->property("title").toString(), title);
    QCOMPARE(scene.find(u"buttonLabel"_s, scene.item(u"confirmButton"_s))->property("text").toString(),
             confirmLabel);
    QCOMPARE(RootScene::textOf(scene.item(u"cancelButton"_s)), cancelLabel);
    // Asked before anything runs.
    QCOMPARE(scene.invocationsStartingWith({u"wlan"_s, u"show"_s, u"networks"_s}), scansBefore);

    if (answer == u"confirm") {
        scene.click(scene.item(u"confirmButton"_s));
    } else if (answer == u"cancel") {
        QSignalSpy messages(scene.state, &ProvisionPageState::messageRequested);
        scene.click(scene.item(u"cancelButton"_s));
        // Kept as typed, the pass phrase is refused: no WPA2 pass phrase holds these digits.
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, worldWait);
        QVERIFY(messages.first().at(0).toString().contains(u"الرموز الإنجليزية"_s));
    } else {
        scene.clickAt(QPoint(8, scene.window->height() - 8));
    }

    QTRY_VERIFY_WITH_TIMEOUT(!dialog->property("visible").toBool() && !scene.state->verifying(), worldWait);
    QCOMPARE(scene.input(u"routerPasswordField"_s)->property("text").toString(), passwordAfter);
    QCOMPARE(scene.state->routerOk(), verified);
    QCOMPARE(scene.invocationsStartingWith({u"wlan"_s, u"show"_s, u"networks"_s}) > scansBefore,
             answer == u"confirm");
}

void ProvisionPickerUiTest::wpa3RouterIsRefusedBeforeTheJoin() {
    ProvisionScene scene;
    scene.wifi.addNetwork(u"Studio-WPA3"_s, u"wpa3"_s, u"StudioPass24"_s, {11}, 64);
    QVERIFY(scene.openAtRouterStep());
    QVERIFY(openPicker(scene));
    scene.click(rowNamed(scene, u"Studio-WPA3"_s));
    scene.typeInto(u"routerPasswordField"_s, u"StudioPass24"_s);
    // The spy is connected before the button is pressed, so a message sent straight away is
    // counted too.
    QSignalSpy messages(scene.state, &ProvisionPageState::messageRequested);
    scene.press(u"verifyRouterButton"_s);

    QTRY_VERIFY_WITH_TIMEOUT(!scene.state->verifying() && messages.size() == 1, worldWait);
    QVERIFY(messages.first().at(0).toString().contains(
        u"\u2068Studio-WPA3\u2069\" محمية بـ \u2066WPA3\u2069 فقط"_s));
    QCOMPARE(messages.first().at(1).toBool(), true);
    // The refusal has to come from what the scan says about the network. No join may be tried, and
    // the visible question dialog checked below would mean the test had gone down the path of a
    // failed join.
    QCOMPARE(scene.invocationsStartingWith({u"wlan"_s, u"connect"_s}), 0);
    QVERIFY(!scene.state->routerOk());
    QVERIFY(!scene.find<QObject>(u"choiceDialog"_s)->property("visible").toBool());
}

void ProvisionPickerUiTest::shownPassPhraseRunsLeftToRight_data() {
    // Two cursor positions inside runs (never at a run's edge, where a cursor
    // may sit on either side): the one typed first must be the one further left.
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("earlier");
    QTest::addColumn<int>("later");
    // Laid out right to left, the Arabic word would stand at the right and what follows it to its left.
    QTest::newRow("Arabic word, then Latin") << u"سلام abcd"_s << 2 << 6;
    // The mark takes index 0 and moves everything by one, so 2 and 6 from the row above become 3
    // and 7. Position 3 lies inside the Arabic word and 7 between a and b. Taken as the first
    // strong character, the mark would turn the whole line right to left.
    QTest::newRow("direction mark, Arabic word, then Latin") << u"\u200Fسلام abcd"_s << 3 << 7;
    // The digits fill indexes 0 to 2, abc 3 to 5, the space 6 and the Arabic word 7 to 10.
    // Position 4 therefore lies between a and b, and 9 in the middle of the word.
    QTest::newRow("Arabic-Indic digits, Latin, then Arabic") << u"١٢٣abc سلام"_s << 4 << 9;
}

void ProvisionPickerUiTest::shownPassPhraseRunsLeftToRight() {
    QFETCH(QString, password);
    QFETCH(int, earlier);
    QFETCH(int, later);
    ProvisionScene scene;
    QVERIFY(scene.openAtRouterStep());
    scene.state->setRouterPassword(password);
    // The pass phrase must be shown first. While it is obscured the field draws mask characters,
    // whose positions say nothing about the direction of the real text.
    scene.press(u"routerEyeButton"_s);
    QVERIFY(!scene.state->obscurePass());
    QQuickItem *input = scene.input(u"routerPasswordField"_s);
    QQuickTest::qWaitForPolish(scene.window);

    // Asks the text input for the cursor's rectangle at a character position, through the
    // meta-object since the item's own class is not used here. If the call failed, both positions
    // would come back as 0 and the strict comparison below would fail.
    const auto cursorAt = [&](int position) {
        QRectF cursor;
        QMetaObject::invokeMethod(input, "positionToRectangle", Q_RETURN_ARG(QRectF, cursor),
                                  Q_ARG(int, position));
        return cursor.x();
    };
    QVERIFY2(
        cursorAt(earlier) < cursorAt(later),
        qPrintable(
            u"%1 at %2, %3 at %4"_s.arg(earlier).arg(cursorAt(earlier)).arg(later).arg(cursorAt(later))));
    // Written from the field's left edge, as it was typed.
    QCOMPARE(input->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft));
}

// These tests open real windows and send them clicks and keys, so they need the full application
// object, unlike tests of plain rules.
QTEST_MAIN(ProvisionPickerUiTest)
#include "tst_provision_picker_ui.moc"
