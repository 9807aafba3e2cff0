#include "system_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// What the log holds besides Arabic: times, SSIDs, addresses, hex serials.
const QString narrowAndWide = u"il.:|[]()1WMm@0_"_s;

// Fixed-pitch faces of Windows and of common Linux systems, in the order
// preferred. A face that fontconfig calls "mono" can still have glyphs of
// two widths and be refused for it, so each is measured.
const QStringList knownFixedFamilies = {
    u"Consolas"_s,        u"Cascadia Mono"_s,  u"Courier New"_s, u"DejaVu Sans Mono"_s,
    u"Liberation Mono"_s, u"Noto Sans Mono"_s, u"Ubuntu Mono"_s, u"Noto Mono"_s,
};

QFont sized(const QFont &base, int pixelSize) {
    QFont font = base;
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    return font;
}

// The family as installed, not a stand-in the font system would choose.
bool installedAsItIs(const QFont &font) {
    return QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) == 0;
}

} // namespace

SystemFonts::SystemFonts(QObject *parent)
    : QObject(parent) {}

bool SystemFonts::advancesAlike(const QFont &font) {
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(narrowAndWide.front());
    if (advance <= 0)
        return false;
    for (const QChar glyph : narrowAndWide) {
        if (!qFuzzyCompare(metrics.horizontalAdvance(glyph), advance))
            return false;
    }
    return true;
}

QFont SystemFonts::firstEvenFont(const QStringList &families, int pixelSize) {
    const auto firstEven = [pixelSize](const QStringList &candidates) -> std::optional<QFont> {
        for (const QString &family : candidates) {
            const QFont font = sized(QFont(family), pixelSize);
            if (installedAsItIs(font) && advancesAlike(font))
                return font;
        }
        return std::nullopt;
    };
    if (const auto font = firstEven(families))
        return *font;
    QStringList fixed;
    for (const QString &family : QFontDatabase::families()) {
        // Icon fonts are fixed pitch too, and draw no letters.
        if (QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family) &&
            !family.contains(u"Icons"_s))
            fixed << family;
    }
    if (const auto font = firstEven(fixed))
        return *font;
    return sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), pixelSize);
}

QFont SystemFonts::fixedPitch(int pixelSize) const {
    // Chosen once, at the first size asked for: measuring every face again
    // for each log panel would cost a search through the fonts.
    static const QString family = [pixelSize] {
        const QFont platform = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        return firstEvenFont(QStringList{QFontInfo(platform).family()} + knownFixedFamilies, pixelSize)
            .family();
    }();
    return sized(QFont(family), pixelSize);
}
