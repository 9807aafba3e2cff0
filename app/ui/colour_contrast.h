#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Text colours chosen so that every text stands out from what lies behind it
// by at least the contrast ratio that WCAG 2 level AA asks of normal text.
// The brand colours stay as fills; what changes is the text drawn on them or
// in them.
namespace ColourContrast {

inline constexpr double minimumTextRatio = 4.5;

// WCAG 2 relative luminance of an opaque colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor &colour);
// WCAG 2 contrast ratio of two opaque colours, 1 to 21.
double ratio(const QColor &first, const QColor &second);
// The opaque colour seen where `top`, with its alpha, lies over `below`.
QColor over(const QColor &top, const QColor &below);
// The light colour when it stands out from the fill enough, else the one of
// the two that stands out more.
QColor textOn(const QColor &fill, const QColor &light, const QColor &dark);
// The colour, darkened in steps with its hue kept, until it stands out from
// the background enough; unchanged when it already does.
QColor readableOn(const QColor &colour, const QColor &background);

} // namespace ColourContrast

// The same rules for the theme (Contrast.textOn(...), Contrast.readableOn(...)).
class ContrastRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Contrast)
    QML_SINGLETON

public:
    explicit ContrastRules(QObject *parent = nullptr);

    Q_INVOKABLE double ratio(const QColor &first, const QColor &second) const;
    Q_INVOKABLE QColor over(const QColor &top, const QColor &below) const;
    Q_INVOKABLE QColor textOn(const QColor &fill, const QColor &light, const QColor &dark) const;
    Q_INVOKABLE QColor readableOn(const QColor &colour, const QColor &background) const;
};
