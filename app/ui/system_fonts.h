#pragma once

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Fonts the views take from the platform rather than by family name: a
// family such as "monospace" exists on Linux but names no font on Windows.
class SystemFonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SystemFonts(QObject *parent = nullptr);

    // A font whose Latin letters, digits and signs all advance alike, at the
    // size: the platform's fixed-pitch font where it is one, else the first
    // installed face that is.
    Q_INVOKABLE QFont fixedPitch(int pixelSize) const;

    // The first of the families, then of all installed ones, whose Latin
    // glyphs advance alike; the platform's fixed font if none does.
    static QFont firstEvenFont(const QStringList &families, int pixelSize);
    // Whether the narrow and the wide Latin glyphs of the font advance alike.
    static bool advancesAlike(const QFont &font);
};
