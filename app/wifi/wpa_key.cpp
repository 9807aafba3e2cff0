#include "wpa_key.h"

#include <algorithm>

bool isPassPhrase(const QString &key) {
    return key.size() >= 8 && key.size() <= 63 && std::all_of(key.begin(), key.end(), [](QChar character) {
               return character >= u' ' && character <= u'~';
           });
}

bool isRawKey(const QString &key) {
    const auto hexadecimal = [](QChar character) {
        return (character >= u'0' && character <= u'9') || (character >= u'a' && character <= u'f') ||
               (character >= u'A' && character <= u'F');
    };
    return key.size() == 64 && std::all_of(key.begin(), key.end(), hexadecimal);
}
