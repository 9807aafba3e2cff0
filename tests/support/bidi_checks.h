#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>

// Directional isolates as the screens' texts must carry them around Latin
// names, SSIDs and addresses inside Arabic text.
namespace BidiChecks {

inline constexpr char16_t leftToRightIsolate = u'\u2066';
inline constexpr char16_t rightToLeftIsolate = u'\u2067';
inline constexpr char16_t firstStrongIsolate = u'\u2068';
inline constexpr char16_t popDirectionalIsolate = u'\u2069';

// A name whose direction is its own (an SSID), as expected inside Arabic text.
inline QString fsi(const QString &text) {
    return QChar(firstStrongIsolate) + text + QChar(popDirectionalIsolate);
}

// A name known to run left to right, as expected inside Arabic text.
inline QString lri(const QString &text) {
    return QChar(leftToRightIsolate) + text + QChar(popDirectionalIsolate);
}

// Where a line of the text mixes Arabic with a left-to-right letter that no
// isolate sets apart, that letter with its surroundings; else empty. Such a
// letter is reordered with its neighbours by the bidirectional algorithm
// ("MERAK_TAP_*" shows as "*_MERAK_TAP"). Isolates end with their line.
inline QString unisolatedLatin(const QString &text) {
    for (const QString &line : text.split(u'\n')) {
        int depth = 0;
        bool arabic = false;
        qsizetype firstLatin = -1;
        for (qsizetype at = 0; at < line.size(); ++at) {
            const QChar character = line.at(at);
            if (character == leftToRightIsolate || character == rightToLeftIsolate ||
                character == firstStrongIsolate) {
                ++depth;
            } else if (character == popDirectionalIsolate) {
                depth = std::max(0, depth - 1);
            } else if (depth == 0) {
                const QChar::Direction direction = character.direction();
                if (direction == QChar::DirR || direction == QChar::DirAL)
                    arabic = true;
                else if (direction == QChar::DirL && firstLatin < 0)
                    firstLatin = at;
            }
        }
        if (arabic && firstLatin >= 0)
            return line.mid(std::max<qsizetype>(0, firstLatin - 12), 32);
    }
    return {};
}

// The texts among these that mix Arabic with an unisolated Latin letter, each
// with the place where it does.
inline QStringList textsWithUnisolatedLatin(const QStringList &texts) {
    QStringList faults;
    for (const QString &text : texts) {
        const QString where = unisolatedLatin(text);
        if (!where.isEmpty())
            faults << text + QStringLiteral("  <-- at: ") + where;
    }
    return faults;
}

} // namespace BidiChecks
