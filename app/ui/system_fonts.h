#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Fonts the views take from the platform rather than by family name: a
// family such as "monospace" exists on Linux but names no font on Windows.
class SystemFonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SystemFonts(QObject *parent = nullptr);

    // The platform's fixed-pitch font at the size, asked for as fixed pitch,
    // so a fixed-pitch face is found even where the platform names none.
    Q_INVOKABLE QFont fixedPitch(int pixelSize) const;
};
