/*
 * Measures contrast between colours and derives text colours from it. Channels are made linear and
 * weighted into a luminance, two luminances give a ratio, and textOn() and readableOn() compare
 * that ratio with the shared minimum. ContrastRules holds no state and only passes QML calls on to
 * the namespace functions.
 */
#include "colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace ColourContrast {

namespace {

// Undoes the sRGB transfer curve, which is a straight line near black and a power curve above it;
// luminance weights apply to linear light only.
double linearChannel(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Each step darkens by a twentieth; a hundred steps reach near black from any colour.
constexpr int darkeningFactor = 105;
constexpr int maximumSteps = 100;

} // namespace

double relativeLuminance(const QColor &colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.redF()) + 0.7152 * linearChannel(rgb.greenF()) +
           0.0722 * linearChannel(rgb.blueF());
}

double ratio(const QColor &first, const QColor &second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // Ordering by luminance makes the arguments interchangeable. White and black give 1.05 / 0.05
    // = 21, and equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor over(const QColor &top, const QColor &below) {
    const QColor upper = top.toRgb();
    const QColor lower = below.toRgb();
    const double alpha = upper.alphaF();
    // White with alpha 0.25 over black gives 0.25 per channel. The alpha of the lower colour is
    // ignored.
    const auto mix = [alpha](double up, double down) { return up * alpha + down * (1 - alpha); };
    return QColor::fromRgbF(float(mix(upper.redF(), lower.redF())),
                            float(mix(upper.greenF(), lower.greenF())),
                            float(mix(upper.blueF(), lower.blueF())));
}

// The light colour wins as soon as it reaches the minimum, even if the dark one contrasts more,
// and also wins a tie. With ratios of 3 for light and 7 for dark, dark is returned.
QColor textOn(const QColor &fill, const QColor &light, const QColor &dark) {
    const double lightRatio = ratio(light, fill);
    if (lightRatio >= minimumTextRatio)
        return light;
    return ratio(dark, fill) > lightRatio ? dark : light;
}

QColor readableOn(const QColor &colour, const QColor &background) {
    QColor shade = colour.toRgb();
    // Darkening raises contrast only against a lighter background; the step limit ends the loop
    // when the minimum is not reached.
    for (int step = 0; step < maximumSteps && ratio(shade, background) < minimumTextRatio; ++step)
        shade = shade.darker(darkeningFactor);
    return shade.toRgb();
}

} // namespace ColourContrast

ContrastRules::ContrastRules(QObject *parent)
    : QObject(parent) {}

double ContrastRules::ratio(const QColor &first, const QColor &second) const {
    return ColourContrast::ratio(first, second);
}

QColor ContrastRules::over(const QColor &top, const QColor &below) const {
    return ColourContrast::over(top, below);
}

QColor ContrastRules::textOn(const QColor &fill, const QColor &light, const QColor &dark) const {
    return ColourContrast::textOn(fill, light, dark);
}

QColor ContrastRules::readableOn(const QColor &colour, const QColor &background) const {
    return ColourContrast::readableOn(colour, background);
}
