#pragma once

#include <QString>

// Family name of the icon font shipped in the resources.
QString iconFontFamily();

// Registers the icon font and makes "Segoe UI" the text font where the system
// has it, with fonts that carry Arabic glyphs behind it. Runs once per process.
void installApplicationFonts();
