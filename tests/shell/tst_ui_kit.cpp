// The custom controls inside the application's window (so right to left as
// the screens use them): the two-action dialog, the text field, the buttons
// (their labels, their focus ring, Enter), the radio entry and the progress
// ring.
#include "quick_scene.h"
#include "ui/choice_request.h"

#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

struct Asker {
    bool answered = false;
    ChoiceRequest::Answer answer;

    // Runs up to the await within the call, then resumes once the dialog is answered and writes to
    // this object, so an Asker may not go out of scope with its question still open.
    QCoro::Task<> ask(ChoiceRequest &request) {
        answer = co_await request.ask(u"تعذّر الاتصال بالراوتر"_s, u"راجع البيانات وأعد المحاولة."_s,
                                      u"المتابعة على أي حال"_s, u"إلغاء"_s);
        answered = true;
    }
};

// Grouped properties such as border are objects behind one property of the item, and their colour
// and width are read from that object. It belongs to the item; the result is null when the item
// has no such property.
QObject *groupedValue(QQuickItem *item, const char *group) {
    return item->property(group).value<QObject *>();
}

// The harness is created inside the page stack, so the controls get the layout direction and the
// fonts of the real window and need no page of their own.
struct KitScene : RootScene {
    // A harness item laid over the current page.
    QQuickItem *harness(const QByteArray &qml) { return create(qml, pageStack()); }
};

} // namespace

class UiKitTest : public QObject {
    Q_OBJECT

private slots:
    void dialogYieldsTheAnswer_data();
    void dialogYieldsTheAnswer();
    void dialogIsRightToLeft();
    void textFieldBorderFollowsFocusAndError_data();
    void textFieldBorderFollowsFocusAndError();
    void textFieldLabelFloatsWhenFocusedOrFilled();
    void buttonsTakeTheThemeShapes();
    void busyButtonShowsASpinner_data();
    void busyButtonShowsASpinner();
    void radioEntryMarksTheChoiceAtTheStart();
    void progressRingFillsToItsValue();
    void keyboardFocusIsDrawnAndEnterActivates_data();
    void keyboardFocusIsDrawnAndEnterActivates();
    void longLabelStaysInsideItsButton_data();
    void longLabelStaysInsideItsButton();
};

void UiKitTest::dialogYieldsTheAnswer_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<ChoiceRequest::Answer>("expected");
    // The first column picks the branch in the test. Escape is its final else, so a new row needs
    // a branch of its own or it is run as Escape.
    QTest::newRow("confirm button") << u"confirm"_s << ChoiceRequest::Answer(true);
    QTest::newRow("cancel button") << u"cancel"_s << ChoiceRequest::Answer(false);
    QTest::newRow("click outside") << u"outside"_s << ChoiceRequest::Answer();
    QTest::newRow("escape") << u"escape"_s << ChoiceRequest::Answer();
}

void UiKitTest::dialogYieldsTheAnswer() {
    QFETCH(QString, how);
    QFETCH(ChoiceRequest::Answer, expected);

    KitScene scene;
    QVERIFY(scene.ready());
    // The alias makes the request reachable from C++, and the dialog follows the same object:
    // ask() on it opens the dialog, and closing the dialog answers it.
    auto *harness = scene.harness(R"(
        Item {
            property alias request: request
            ChoiceRequest { id: request }
            ChoiceDialog { request: request }
        })");
    QVERIFY(harness);
    auto *request = harness->property("request").value<ChoiceRequest *>();
    auto *dialog = scene.find<QObject>(u"choiceDialog"_s, harness);

    Asker asker;
    asker.ask(*request);
    // opened is true only after the enter transition, when the buttons stand where the clicks will
    // be aimed.
    QTRY_VERIFY(dialog->property("opened").toBool());

    // Only the two buttons give true or false; a click outside, here near the window's corner, and
    // Escape close the dialog with no answer.
    if (how == u"confirm")
        scene.click(scene.find(u"confirmButton"_s, dialog));
    else if (how == u"cancel")
        scene.click(scene.find(u"cancelButton"_s, dialog));
    else if (how == u"outside")
        scene.clickAt(QPoint(10, 10));
    else
        QTest::keyClick(scene.window, Qt::Key_Escape);

    QTRY_VERIFY(asker.answered);
    QCOMPARE(asker.answer, expected);
    // The request is closed by now, but the dialog may stay visible until an exit transition ends,
    // hence one plain check and one that waits.
    QVERIFY(!request->isOpen());
    QTRY_VERIFY(!dialog->property("visible").toBool());
}

void UiKitTest::dialogIsRightToLeft() {
    KitScene scene;
    QVERIFY(scene.ready());
    auto *harness = scene.harness(R"(
        Item {
            property alias request: request
            ChoiceRequest { id: request }
            ChoiceDialog { request: request }
        })");
    auto *request = harness->property("request").value<ChoiceRequest *>();
    auto *dialog = scene.find<QObject>(u"choiceDialog"_s, harness);
    Asker asker;
    asker.ask(*request);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QQuickTest::qWaitForPolish(scene.window);

    auto *background = dialog->property("background").value<QQuickItem *>();
    const QRectF box = scene.sceneRect(background);
    const QRectF cancel = scene.sceneRect(scene.find(u"cancelButton"_s, dialog));
    const QRectF confirm = scene.sceneRect(scene.find(u"confirmButton"_s, dialog));
    // Read from the right: cancel, then confirm; both at the end (left) side.
    QVERIFY(cancel.left() >= confirm.right());
    // Bounds the pair on the left: in a box 400 wide, cancel has to end before 300 from its left
    // edge and confirm has to begin within 40 of it. Buttons packed at the right would fail both.
    QVERIFY(cancel.right() < box.center().x() + box.width() / 4);
    QVERIFY(confirm.left() - box.left() < 40);
    auto *title = scene.find(u"dialogTitle"_s, dialog);
    QCOMPARE(title->property("text").toString(), u"تعذّر الاتصال بالراوتر"_s);
    QCOMPARE(title->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
    QCOMPARE(scene.find(u"dialogMessage"_s, dialog)->property("effectiveHorizontalAlignment").toInt(),
             int(Qt::AlignRight));
    // The coroutine still points to asker, a local that is destroyed before the scene. Answering
    // and waiting lets it finish while asker exists.
    request->dismiss();
    QTRY_VERIFY(asker.answered);
}

void UiKitTest::textFieldBorderFollowsFocusAndError_data() {
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<qreal>("width");
    // The two conditions act on different things: an error decides the colour whether or not the
    // field has focus, while focus alone decides the width, 1.8 against 1.
    QTest::newRow("idle") << false << QString() << QColor(u"#DCE8F7"_s) << 1.0;
    QTest::newRow("focused") << true << QString() << QColor(u"#0A63D1"_s) << 1.8;
    QTest::newRow("error") << false << u"أدخل البريد الإلكتروني"_s << QColor(u"#FF5C7A"_s) << 1.0;
    QTest::newRow("error, focused") << true << u"أدخل البريد الإلكتروني"_s << QColor(u"#FF5C7A"_s) << 1.8;
}

void UiKitTest::textFieldBorderFollowsFocusAndError() {
    QFETCH(bool, focused);
    QFETCH(QString, errorText);
    QFETCH(QColor, colour);
    QFETCH(qreal, width);

    KitScene scene;
    QVERIFY(scene.ready());
    auto *field = scene.harness("AppTextField { width: 300; label: \"البريد الإلكتروني\" }");
    QVERIFY(field);
    field->setProperty("errorText", errorText);
    if (focused)
        scene.click(scene.find(u"input"_s, field));
    auto *box = scene.find(u"fieldBox"_s, field);
    QObject *border = groupedValue(box, "border");
    QCOMPARE(border->property("color").value<QColor>(), colour);
    QCOMPARE(border->property("width").toReal(), width);
    QCOMPARE(box->property("radius").toReal(), 14.0);
    QCOMPARE(box->property("color").value<QColor>(), QColor(Qt::white));
    QCOMPARE(scene.find(u"errorText"_s, field)->isVisible(), !errorText.isEmpty());
}

void UiKitTest::textFieldLabelFloatsWhenFocusedOrFilled() {
    KitScene scene;
    QVERIFY(scene.ready());
    // Two fields, so that clicking the second takes the focus from the first while the window
    // stays active.
    auto *harness = scene.harness(R"(
        Column {
            AppTextField { objectName: "first"; width: 300; label: "الأول" }
            AppTextField { objectName: "second"; width: 300; label: "الثاني" }
        })");
    auto *first = scene.find(u"first"_s, harness);
    auto *label = scene.find(u"floatingLabel"_s, first);
    // Both lambdas read the label afresh, because it moves and shrinks over time and the waiting
    // checks need its current state.
    const auto labelTop = [label] { return label->y(); };
    const auto labelSize = [label] { return label->property("font").value<QFont>().pixelSize(); };
    // Resting in the middle of the box, at the size of the text.
    QCOMPARE(labelTop(), (56 - label->height()) / 2);
    QCOMPARE(labelSize(), 15);

    scene.click(scene.find(u"input"_s, first));
    // Floating, the label goes to 7 from the top in 12 pixel type. At rest it is centred in the
    // box of 56: a label 20 high would sit at 18. Its height is read each time, as it changes with
    // the font size.
    QTRY_COMPARE(labelTop(), 7.0);
    QTRY_COMPARE(labelSize(), 12);
    scene.type(u"x"_s);
    scene.click(scene.find(u"input"_s, scene.find(u"second"_s, harness)));
    // Gives a label that wrongly drops back the time to do so; checked at once, it could still be
    // at 7 and pass.
    QTest::qWait(200);
    QCOMPARE(labelTop(), 7.0);

    // The focus is already on the other field, so the text is the last reason to float, and
    // without it the label returns to the middle.
    first->setProperty("text", QString());
    QTRY_COMPARE(labelTop(), (56 - label->height()) / 2);
    QTRY_COMPARE(labelSize(), 15);
}

void UiKitTest::buttonsTakeTheThemeShapes() {
    KitScene scene;
    QVERIFY(scene.ready());
    auto *harness = scene.harness(R"(
        Column {
            FilledButton { objectName: "filled"; text: "ربط المشترك" }
            OutlinedButton { objectName: "outlined"; text: "بحث عن المشترك" }
        })");
    auto *filled = scene.find(u"filled"_s, harness);
    auto *outlined = scene.find(u"outlined"_s, harness);
    QVERIFY(filled->height() >= 48);
    QVERIFY(outlined->height() >= 48);
    auto *filledBackground = filled->property("background").value<QQuickItem *>();
    auto *outlinedBackground = outlined->property("background").value<QQuickItem *>();
    QCOMPARE(filledBackground->property("radius").toReal(), 14.0);
    QCOMPARE(filledBackground->property("color").value<QColor>(), QColor(u"#0A63D1"_s));
    QCOMPARE(outlinedBackground->property("radius").toReal(), 14.0);
    QObject *border = groupedValue(outlinedBackground, "border");
    QCOMPARE(border->property("color").value<QColor>(), QColor(u"#DCE8F7"_s));
    QCOMPARE(border->property("width").toReal(), 1.0);
    QCOMPARE(filled->property("font").value<QFont>().weight(), QFont::ExtraBold);
    QCOMPARE(outlined->property("font").value<QFont>().weight(), QFont::Bold);
}

void UiKitTest::busyButtonShowsASpinner_data() {
    QTest::addColumn<QString>("iconGlyph");
    QTest::addColumn<bool>("labelWhileBusy");
    // The spinner takes the place of the icon if there is one and the label stays; with no icon it
    // takes the label's place.
    QTest::newRow("no icon: in place of the label") << QString() << false;
    QTest::newRow("icon: in place of the icon") << u"\ue157"_s << true;
}

void UiKitTest::busyButtonShowsASpinner() {
    QFETCH(QString, iconGlyph);
    QFETCH(bool, labelWhileBusy);

    KitScene scene;
    QVERIFY(scene.ready());
    auto *button = scene.harness("FilledButton { text: \"تسجيل الدخول\" }");
    button->setProperty("iconGlyph", iconGlyph);
    auto *spinner = scene.find(u"buttonSpinner"_s, button);
    auto *label = scene.find(u"buttonLabel"_s, button);
    QVERIFY(!spinner->isVisible());
    QVERIFY(label->isVisible());

    button->setProperty("busy", true);
    // Disabled too, so the checks cover that look: the spinner has to stay visible, running and
    // white in a button that takes no clicks.
    button->setProperty("enabled", false);
    QVERIFY(spinner->isVisible());
    QVERIFY(spinner->property("running").toBool());
    QCOMPARE(label->isVisible(), labelWhileBusy);
    QCOMPARE(spinner->property("color").value<QColor>(), QColor(Qt::white));
    QCOMPARE(spinner->width(), 18.0);
}

void UiKitTest::radioEntryMarksTheChoiceAtTheStart() {
    KitScene scene;
    QVERIFY(scene.ready());
    // No group is declared: sharing a parent has to be enough for a click on one entry to clear
    // the other, which starts out checked.
    auto *harness = scene.harness(R"(
        Column {
            width: 400
            RadioEntry { objectName: "first"; width: parent.width; text: "MERAK_TAP_1A2B3C"; checked: true }
            RadioEntry { objectName: "second"; width: parent.width; text: "MERAK_TAP_4D5E6F" }
        })");
    auto *first = scene.find(u"first"_s, harness);
    auto *second = scene.find(u"second"_s, harness);
    scene.click(second);
    QVERIFY(second->property("checked").toBool());
    QVERIFY(!first->property("checked").toBool());

    auto *chosen = second->property("indicator").value<QQuickItem *>();
    auto *other = first->property("indicator").value<QQuickItem *>();
    QCOMPARE(groupedValue(chosen, "border")->property("color").value<QColor>(), QColor(u"#0A63D1"_s));
    QVERIFY(groupedValue(other, "border")->property("color").value<QColor>() != QColor(u"#0A63D1"_s));
    // Scene x is not mirrored, so the start side of the entry is its right half.
    const QRectF indicator = scene.sceneRect(chosen);
    const QRectF entry = scene.sceneRect(second);
    QVERIFY2(indicator.center().x() > entry.center().x(), "the indicator is not at the right");
}

void UiKitTest::progressRingFillsToItsValue() {
    KitScene scene;
    QVERIFY(scene.ready());
    auto *ring = scene.harness(R"(
        ProgressRing {
            x: 100; y: 100
            value: 0.25
            Rectangle { anchors.fill: parent; color: "transparent" }
        })");
    QVERIFY(ring);
    QTest::qWait(100);
    const QImage frame = scene.window->grabWindow();
    // (48, 48) is the middle of a ring 96 across, in its own coordinates. The picture is addressed
    // with scene coordinates, which presumes a device pixel ratio of 1.
    const QPointF centre = ring->mapToScene(QPointF(48, 48));
    // Just inside the outer edge, on the stroke. The two samples lie at 45 degrees, 46 × 0.7071 ≈
    // 32.5 away in x and in y: one up and right, in the middle of the filled quarter, the other
    // opposite, on the bare track.
    const qreal radius = 46;
    // A quarter: the arc runs clockwise from the top to the right-hand side.
    const QColor filled = frame.pixelColor((centre + QPointF(radius * 0.7071, -radius * 0.7071)).toPoint());
    const QColor track = frame.pixelColor((centre + QPointF(-radius * 0.7071, radius * 0.7071)).toPoint());
    // Loose bounds leave room for smoothing at the edges: the brand blue #0A63D1 has red 10 and
    // blue 209, far from both limits.
    QVERIFY2(filled.blue() > 150 && filled.red() < 80, qPrintable(filled.name()));
    QVERIFY2(track.red() > 150, qPrintable(track.name()));
}

void UiKitTest::keyboardFocusIsDrawnAndEnterActivates_data() {
    QTest::addColumn<QByteArray>("control");
    // Each row has to end with its closing brace and nothing after it, since the test cuts off the
    // last character to add properties.
    QTest::newRow("filled button") << QByteArray("FilledButton { text: \"ربط المشترك\" }");
    QTest::newRow("outlined button") << QByteArray("OutlinedButton { text: \"بحث عن المشترك\" }");
    QTest::newRow("text button") << QByteArray("TextButton { text: \"إلغاء\" }");
    QTest::newRow("icon button") << QByteArray("IconButton { glyph: Icons.contentCopy }");
    QTest::newRow("radio entry") << QByteArray(
        "RadioEntry { width: 300; checkable: false; text: \"MERAK_TAP_1A2B3C\" }");
}

void UiKitTest::keyboardFocusIsDrawnAndEnterActivates() {
    QFETCH(QByteArray, control);

    KitScene scene;
    QVERIFY(scene.ready());
    // chopped(1) removes the control's closing brace, the properties are appended inside it, and
    // the two braces at the end close the control and then the Item. The control counts its own
    // clicks, and the Item can take the focus later.
    auto *harness =
        scene.harness("Item { x: 40; y: 40; width: 400; height: 200\n" + control.chopped(1) +
                      "; objectName: \"control\"; property int clicks: 0; onClicked: clicks++ } }");
    QVERIFY(harness);
    auto *button = scene.find(u"control"_s, harness);
    auto *ring = scene.find(u"focusRing"_s, button);
    QVERIFY2(ring, "no focus ring");
    QVERIFY(!ring->isVisible());

    // Reached with Tab: the ring is drawn around the control.
    button->forceActiveFocus(Qt::TabFocusReason);
    QVERIFY(button->hasActiveFocus());
    QVERIFY(ring->isVisible());
    const QRectF around = scene.sceneRect(ring);
    const QRectF shape = scene.sceneRect(button);
    // contains() also holds for equal rectangles, so the second condition demands that the ring is
    // really larger.
    QVERIFY2(around.contains(shape) && around != shape, "the ring does not go around the control");
    QVERIFY(ring->property("border").value<QObject *>()->property("width").toReal() >= 2);

    // Return, keypad Enter and Space activate it.
    QTest::keyClick(scene.window, Qt::Key_Return);
    QCOMPARE(button->property("clicks").toInt(), 1);
    QTest::keyClick(scene.window, Qt::Key_Enter);
    QCOMPARE(button->property("clicks").toInt(), 2);
    QTest::keyClick(scene.window, Qt::Key_Space);
    QCOMPARE(button->property("clicks").toInt(), 3);

    // Focus given by the mouse draws no ring.
    harness->forceActiveFocus(Qt::OtherFocusReason);
    // The focus has just moved to the harness item, so the button gains it anew, this time with
    // the mouse as the reason.
    button->forceActiveFocus(Qt::MouseFocusReason);
    QVERIFY(button->hasActiveFocus());
    QVERIFY(!ring->isVisible());
}

// A label wraps onto a second line only where one line does not fit, and
// never leaves its button.
void UiKitTest::longLabelStaysInsideItsButton_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("lines");
    // The number is the line count expected. An icon or spinner takes width from the label, so
    // wrapping is tried with and without one.
    QTest::newRow("filled, with icon") << QByteArray("FilledButton { width: 200; text: \"تأكيد الاتصال بشبكة "
                                                     "المشترك\"; iconGlyph: Icons.wifiTethering }")
                                       << 2;
    QTest::newRow("outlined, without icon")
        << QByteArray("OutlinedButton { width: 120; text: \"تأكيد الاتصال بشبكة المشترك\" }") << 2;
    QTest::newRow("filled, busy") << QByteArray("FilledButton { width: 160; busy: true; text: \"تأكيد "
                                                "الاتصال بشبكة المشترك\"; iconGlyph: Icons.wifiTethering }")
                                  << 2;
    // Wide enough for one line, in the weights and sizes the buttons use.
    QTest::newRow("outlined, fits") << QByteArray("OutlinedButton { width: 300; text: \"ربط مشترك آخر\" }")
                                    << 1;
    QTest::newRow("filled, fits") << QByteArray(
                                         "FilledButton { width: 300; text: \"مشترك آخر على نفس الراوتر\" }")
                                  << 1;
    QTest::newRow("outlined with icon, fits")
        << QByteArray("OutlinedButton { width: 300; text: \"نسخ السجل\"; iconGlyph: Icons.wifiTethering }")
        << 1;
}

void UiKitTest::longLabelStaysInsideItsButton() {
    QFETCH(QByteArray, button);
    QFETCH(int, lines);

    KitScene scene;
    QVERIFY(scene.ready());
    auto *control = scene.harness(button);
    QVERIFY(control);
    // The label is wrapped and placed by the polish step; measured earlier, the line count and
    // sizes could be out of date.
    QQuickTest::qWaitForPolish(scene.window);
    auto *label = scene.find(u"buttonLabel"_s, control);
    // contentWidth is the width of the drawn text and exceeds the label's when a word does not
    // fit. Half a pixel is allowed for rounding.
    QVERIFY(label->property("contentWidth").toReal() <= label->width() + 0.5);
    const QRectF shape = scene.sceneRect(control);
    const QRectF text = scene.sceneRect(label);
    QVERIFY2(shape.contains(text), qPrintable(u"label %1..%2 outside the button %3..%4"_s.arg(text.left())
                                                  .arg(text.right())
                                                  .arg(shape.left())
                                                  .arg(shape.right())));
    // Wrapped rather than cut where two lines are enough, and the button grows to hold them.
    QCOMPARE(label->property("lineCount").toInt(), lines);
    QVERIFY(shape.height() >= text.height());
}

QTEST_MAIN(UiKitTest)
#include "tst_ui_kit.moc"
