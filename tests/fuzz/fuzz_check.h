#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What the fuzz targets share: the input as bytes, and a failed property that
// aborts with a readable reason, so libFuzzer keeps the input as a crash.

inline QByteArray fuzzBytes(const std::uint8_t *data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Text with every character outside printable ASCII as \uXXXX, for reports.
inline QString visible(const QString &text) {
    QString shown;
    for (const QChar character : text) {
        if (character.unicode() >= 0x20 && character.unicode() < 0x7F)
            shown += character;
        else
            shown += QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
    }
    return shown;
}

inline void require(bool holds, const char *property, const QString &detail = QString()) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n%s\n", property, qUtf8Printable(detail));
    std::abort();
}
