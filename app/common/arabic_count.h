#pragma once

#include <QString>

// The forms an Arabic noun takes after a number: one and two say the count
// in the noun itself ("عملية واحدة", "عمليتين"); 3 to 10 take the plural
// ("3 عمليات"); 11 to 99 the singular as a counted noun ("11 عملية",
// "11 سطرًا"); 0, 100 and the hundreds' first two the plain singular
// ("100 عملية", "100 سطر"). A count past 100 takes the form of its last two
// digits ("103 عمليات").
struct ArabicNoun {
    QString one;
    QString two;
    QString plural;
    QString counted;
    QString singular;
};

namespace ArabicNouns {
extern const ArabicNoun operation; // عملية
extern const ArabicNoun time;      // مرة, as in "تكرر 3 مرات"
extern const ArabicNoun line;      // سطر
extern const ArabicNoun second;    // ثانية
extern const ArabicNoun strip;     // مشترك, the strip
} // namespace ArabicNouns

// The count with its noun in the form Arabic gives it, digits in Western form.
QString arabicCount(qint64 count, const ArabicNoun &noun);
