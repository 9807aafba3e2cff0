#include "arabic_count.h"

using namespace Qt::StringLiterals;

namespace ArabicNouns {
const ArabicNoun operation{u"عملية واحدة"_s, u"عمليتين"_s, u"عمليات"_s, u"عملية"_s, u"عملية"_s};
const ArabicNoun time{u"مرة واحدة"_s, u"مرتين"_s, u"مرات"_s, u"مرة"_s, u"مرة"_s};
const ArabicNoun line{u"سطر واحد"_s, u"سطرين"_s, u"أسطر"_s, u"سطرًا"_s, u"سطر"_s};
const ArabicNoun second{u"ثانية واحدة"_s, u"ثانيتين"_s, u"ثوانٍ"_s, u"ثانية"_s, u"ثانية"_s};
const ArabicNoun strip{u"مشترك واحد"_s, u"مشتركين"_s, u"مشتركات"_s, u"مشتركًا"_s, u"مشترك"_s};
} // namespace ArabicNouns

QString arabicCount(qint64 count, const ArabicNoun &noun) {
    if (count == 1)
        return noun.one;
    if (count == 2)
        return noun.two;
    const qint64 lastTwo = count % 100;
    const QString &form = lastTwo >= 3 && lastTwo <= 10 ? noun.plural
                          : lastTwo >= 11               ? noun.counted
                                                        : noun.singular;
    return QString::number(count) + u' ' + form;
}
