// Every text of the screens stands out from what lies behind it by at least
// the WCAG AA ratio of 4.5:1, computed from the theme itself: the brand and
// role colours stay the fills, and the colours of the texts on them and in
// them are what the theme chooses.
#include "ui/colour_contrast.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Generated with the "Ravlo" module; taking its address links the module's types in.
void qml_register_types_Ravlo();

namespace {

// The two colours that a QML expression pair yields with the theme in scope.
struct ColourPair {
    QColor text;
    QColor background;
    QString error;
};

ColourPair evaluate(QQmlEngine &engine, const QString &text, const QString &background) {
    QQmlComponent component(&engine);
    component.setData(("import QtQuick\nimport Ravlo\nQtObject {\n    property color text: " + text +
                       "\n    property color background: " + background + "\n}\n")
                          .toUtf8(),
                      QUrl(u"qrc:/test/Pair.qml"_s));
    std::unique_ptr<QObject> pair(component.create());
    if (!pair)
        return {{}, {}, component.errorString()};
    return {pair->property("text").value<QColor>(), pair->property("background").value<QColor>(), {}};
}

} // namespace

class ThemeContrastTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ratioFollowsTheWcagFormula_data();
    void ratioFollowsTheWcagFormula();
    void everyTextReadsOnWhatLiesBehindIt_data();
    void everyTextReadsOnWhatLiesBehindIt();
    void readableShadeKeepsTheHue();

private:
    QQmlEngine m_engine;
};

void ThemeContrastTest::initTestCase() {
    volatile auto registration = &qml_register_types_Ravlo;
    Q_UNUSED(registration);
    m_engine.addImportPath(u"qrc:/qt/qml"_s);
}

void ThemeContrastTest::ratioFollowsTheWcagFormula_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    // Reference values of the WCAG 2 formula.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same colour") << QColor(u"#2BD98F"_s) << QColor(u"#2BD98F"_s) << 1.0;
    QTest::newRow("#767676 on white, the lightest AA grey")
        << QColor(u"#767676"_s) << QColor(Qt::white) << 4.54;
    QTest::newRow("white on the success green") << QColor(Qt::white) << QColor(u"#2BD98F"_s) << 1.84;
    QTest::newRow("white on the alert red") << QColor(Qt::white) << QColor(u"#FF5C7A"_s) << 2.97;
    QTest::newRow("white on the brand blue") << QColor(Qt::white) << QColor(u"#0A63D1"_s) << 5.64;
}

void ThemeContrastTest::ratioFollowsTheWcagFormula() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(ColourContrast::ratio(first, second) - ratio) < 0.01,
             qPrintable(QString::number(ColourContrast::ratio(first, second))));
    QCOMPARE(ColourContrast::ratio(second, first), ColourContrast::ratio(first, second));
}

void ThemeContrastTest::everyTextReadsOnWhatLiesBehindIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("background");

    // Texts on the brand and role fills, as the views draw them.
    QTest::newRow("filled button label") << u"Theme.textOnPrimary"_s << u"Theme.primary"_s;
    QTest::newRow("title bar on the blue end of the gradient")
        << u"Theme.textOnPrimary"_s << u"Theme.primary"_s;
    QTest::newRow("sign-in header, blue end") << u"Theme.lightText"_s << u"Theme.primary"_s;
    // Its title, version line and tagline are all in the light text colour.
    QTest::newRow("sign-in header, cyan end") << u"Theme.lightText"_s << u"Theme.secondaryUnderText"_s;
    QTest::newRow("success message bar") << u"Theme.textOnSuccess"_s << u"Theme.success"_s;
    QTest::newRow("error message bar") << u"Theme.textOnError"_s << u"Theme.error"_s;
    QTest::newRow("done card badge") << u"Theme.textOnRole(ProvisionLook.Success, 0.26, Theme.surface)"_s
                                     << u"Theme.success"_s;
    QTest::newRow("card badge, warning")
        << u"Theme.textOnRole(ProvisionLook.Alert, 0.26, Theme.surface)"_s << u"Theme.error"_s;
    QTest::newRow("open card badge") << u"Theme.textOnRole(ProvisionLook.Primary, 0.26, Theme.surface)"_s
                                     << u"Theme.primary"_s;
    QTest::newRow("stepper badge reached")
        << u"Theme.textOn(Theme.primary, Theme.pageBackground)"_s << u"Theme.primary"_s;
    QTest::newRow("stepper badge not reached")
        << u"Theme.textOn(Theme.roleColor(ProvisionLook.Neutral, 0.12), Theme.pageBackground)"_s
        << u"Contrast.over(Theme.roleColor(ProvisionLook.Neutral, 0.12), Theme.pageBackground)"_s;
    // Texts in the role colours on the tinted boxes and the cards.
    const auto tintedBox = [](const QString &role, const QString &opacity) {
        return u"Contrast.over(Theme.tint(Theme.roleColor(%1, %2), Theme.tintedBoxOpacity), Theme.pageBackground)"_s
            .arg(role, opacity);
    };
    QTest::newRow("banner on the strip network") << u"Theme.roleText(ProvisionLook.Success, 0.38)"_s
                                                 << tintedBox(u"ProvisionLook.Success"_s, u"0.38"_s);
    QTest::newRow("banner on another network") << u"Theme.roleText(ProvisionLook.Primary, 0.38)"_s
                                               << tintedBox(u"ProvisionLook.Primary"_s, u"0.38"_s);
    QTest::newRow("banner without network") << u"Theme.roleText(ProvisionLook.Neutral, 0.38)"_s
                                            << tintedBox(u"ProvisionLook.Neutral"_s, u"0.38"_s);
    QTest::newRow("router verified line")
        << u"Theme.roleText(ProvisionLook.Success, 0)"_s << u"Theme.surface"_s;
    QTest::newRow("router line, warning")
        << u"Theme.roleText(ProvisionLook.Alert, 0)"_s << u"Theme.surface"_s;
    QTest::newRow("error box on the sign-in card")
        << u"Theme.alertText"_s
        << u"Contrast.over(Theme.tint(Theme.error, Theme.tintedBoxOpacity), Theme.surface)"_s;
    QTest::newRow("field error under the field") << u"Theme.alertText"_s << u"Theme.surface"_s;
    QTest::newRow("success text on the page") << u"Theme.successText"_s << u"Theme.pageBackground"_s;
    // The plain texts.
    QTest::newRow("body text") << u"Theme.textPrimary"_s << u"Theme.pageBackground"_s;
    QTest::newRow("secondary text on the page") << u"Theme.textSecondary"_s << u"Theme.pageBackground"_s;
    QTest::newRow("hint on a card") << u"Theme.navy"_s << u"Theme.surface"_s;
    QTest::newRow("outlined button label") << u"Theme.primary"_s << u"Theme.surface"_s;
    QTest::newRow("hint bubble") << u"Theme.toolTipText"_s << u"Theme.toolTipFill"_s;
    QTest::newRow("log text on its panel")
        << u"Contrast.over(Qt.rgba(1, 1, 1, 0.7), Theme.navy)"_s << u"Theme.navy"_s;
}

void ThemeContrastTest::everyTextReadsOnWhatLiesBehindIt() {
    QFETCH(QString, text);
    QFETCH(QString, background);
    const ColourPair pair = evaluate(m_engine, text, background);
    QVERIFY2(pair.error.isEmpty(), qPrintable(pair.error));
    const double ratio = ColourContrast::ratio(pair.text, pair.background);
    QVERIFY2(
        ratio >= 4.5,
        qPrintable(u"%1 on %2: %3:1"_s.arg(pair.text.name(), pair.background.name()).arg(ratio, 0, 'f', 2)));
}

void ThemeContrastTest::readableShadeKeepsTheHue() {
    const QColor green(u"#2BD98F"_s);
    const QColor shade = ColourContrast::readableOn(green, Qt::white);
    QVERIFY(ColourContrast::ratio(shade, Qt::white) >= 4.5);
    QCOMPARE(shade.hsvHue(), green.hsvHue());
    // No darker than it needs to be: one step lighter would not do.
    QVERIFY(ColourContrast::ratio(shade.lighter(105), Qt::white) < 4.5);
    // A colour that reads already stays as it is.
    QCOMPARE(ColourContrast::readableOn(QColor(u"#0B2545"_s), Qt::white), QColor(u"#0B2545"_s));
}

QTEST_MAIN(ThemeContrastTest)
#include "tst_theme_contrast.moc"
