/*
 * Takes the platform's fixed font and adds monospace hints, which guide Qt's font matching towards
 * a fixed-pitch face.
 */
#include "system_fonts.h"

#include <QFontDatabase>

SystemFonts::SystemFonts(QObject *parent)
    : QObject(parent) {}

QFont SystemFonts::fixedPitch(int pixelSize) const {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    return font;
}
