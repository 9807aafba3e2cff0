/*
 * Judges a router name and password in stages and returns the first finding as a value, with its
 * texts ready to show. checkRouterInput() looks first for characters that are refused outright,
 * then for slips that can be mended or kept, then at the WPA2 limits. A stage yields nullopt to
 * hand over to the next, and a default finding means proceed. Nothing is remembered between calls:
 * the caller changes the text or sets a flag in RouterInputKept and checks again.
 * checkRouterSecurity() stands apart and judges the network's protection.
 */
#include "router_input_check.h"

#include "common/bidi_isolate.h"
#include "common/provision_texts.h"
#include "wifi/wpa_key.h"

#include <algorithm>

namespace {

constexpr qsizetype shortestPassphrase = 8;
constexpr qsizetype longestPassphrase = 63;
constexpr qsizetype longestSsidBytes = 32;

const QString &cancelText = ProvisionTexts::cancel;

// Hands the test one UTF-16 unit at a time. A character outside the Basic Multilingual Plane
// arrives as two surrogates, so a test used here can only recognise characters up to U+FFFF.
bool any(const QString &text, bool (*test)(char16_t)) {
    return std::any_of(text.begin(), text.end(),
                       [test](QChar character) { return test(character.unicode()); });
}

bool isLineBreak(char16_t character) {
    return character == u'\n' || character == u'\r';
}

// What a Windows profile document cannot hold: control characters other than
// tab, line feed and carriage return.
bool isForbiddenControl(char16_t character) {
    // Other_Control covers U+0000 to U+001F and U+007F to U+009F. Line breaks are left out because
    // characterRefusal() has its own message for them, and a tab in a password is left to
    // passPhraseCharacterRefusal().
    return QChar::category(char32_t(character)) == QChar::Other_Control && character != u'\t' &&
           !isLineBreak(character);
}

bool isEasternArabicDigit(char16_t character) {
    return (character >= 0x0660 && character <= 0x0669) || (character >= 0x06F0 && character <= 0x06F9);
}

bool isColon(char16_t character) {
    return character == u':';
}

RouterInputFinding refusal(const QString &message) {
    return RouterInputFinding{RouterInputAction::refuse, QString(), message, QString(), QString()};
}

// Which of the two fields a message is about.
QString fieldsHolding(bool inSsid, bool inPassword) {
    // With both flags false the answer would name the password, so the caller must have found
    // something in at least one field.
    if (inSsid && inPassword)
        return QStringLiteral("في اسم الشبكة وكلمة المرور");
    return inSsid ? QStringLiteral("في اسم الشبكة") : QStringLiteral("في كلمة المرور");
}

// A colon is refused in the name alone, since there it would read as the separator before the pass
// phrase: the name "a:b" with the password "c" would give "up:connect:a:b:c".
std::optional<RouterInputFinding> characterRefusal(const QString &ssid, const QString &password) {
    const QString windows = bidiLeftToRight(QStringLiteral("Windows"));
    if (any(ssid, isForbiddenControl))
        return refusal(QStringLiteral("اسم الشبكة فيه رمز تحكم لا يقبله ") + windows +
                       QStringLiteral(" — امسح الاسم واكتبه من جديد."));
    if (any(password, isForbiddenControl))
        return refusal(QStringLiteral("كلمة المرور فيها رمز تحكم لا يقبله ") + windows +
                       QStringLiteral(" — امسحها واكتبها من جديد."));
    // The strip's setup line is "up:connect:" SSID ":" pass phrase, ended by a line break.
    if (any(ssid, isColon))
        return refusal(QStringLiteral("اسم الشبكة فيه النقطتان \"") + bidiLeftToRight(QStringLiteral(":")) +
                       QStringLiteral("\" — المشترك لا يستطيع استلام اسم بهذه العلامة. غيّر اسم الشبكة في "
                                      "الراوتر أو اختر شبكة أخرى."));
    if (any(ssid, isLineBreak))
        return refusal(QStringLiteral("اسم الشبكة فيه سطر جديد — المشترك يستلم الاسم في سطر واحد. امسح "
                                      "الاسم واكتبه من جديد."));
    if (any(password, isLineBreak))
        return refusal(QStringLiteral("كلمة المرور فيها سطر جديد — المشترك يستلمها في سطر واحد. امسحها "
                                      "واكتبها من جديد."));
    return std::nullopt;
}

std::optional<RouterInputFinding> offer(const QString &ssid, const QString &password, RouterInputKept kept) {
    // A name seen in range keeps its invisible characters, or it would no longer match the
    // router's. The password has no such proof and is tested regardless.
    const bool invisibleInSsid = !kept.ssidSeen && any(ssid, isInvisibleCharacter);
    const bool invisibleInPassword = any(password, isInvisibleCharacter);
    if (invisibleInSsid || invisibleInPassword)
        return RouterInputFinding{
            RouterInputAction::offerRemoval, QStringLiteral("رموز غير مرئية"),
            fieldsHolding(invisibleInSsid, invisibleInPassword) +
                QStringLiteral(" رموز لا تظهر على الشاشة (علامات اتجاه أو مسافات بلا عرض) — غالبًا دخلت مع "
                               "النسخ واللصق، والراوتر لا يعرفها. أزلها ثم تابع."),
            QStringLiteral("إزالتها والمتابعة"), cancelText};
    if (!kept.digits && any(password, isEasternArabicDigit))
        return RouterInputFinding{
            RouterInputAction::offerDigitConversion, QStringLiteral("أرقام عربية في كلمة المرور"),
            QStringLiteral("كلمة المرور فيها أرقام عربية مثل ٣ و٧ — الراوترات تستخدم الأرقام ") +
                bidiLeftToRight(QStringLiteral("0-9")) +
                QStringLiteral(". حوّلها، إلا إذا كانت كلمة مرور الراوتر مكتوبة هكذا فعلًا."),
            QStringLiteral("تحويلها إلى ") + bidiLeftToRight(QStringLiteral("0-9")),
            QStringLiteral("إبقاؤها كما كُتبت")};
    // Looks at the first and last unit only, which relies on invisible characters having been
    // dealt with above. In U+200F, space, "secret12" the front is the mark, and the space is found
    // only once the mark is gone.
    const bool edgeSpace = !password.isEmpty() && (password.front().isSpace() || password.back().isSpace());
    if (!kept.edgeSpaces && edgeSpace)
        return RouterInputFinding{
            RouterInputAction::warnEdgeSpaces, QStringLiteral("مسافة في طرف كلمة المرور"),
            QStringLiteral("كلمة المرور تبدأ أو تنتهي بمسافة — غالبًا دخلت بالخطأ مع النسخ. تابع فقط إذا "
                           "كانت المسافة جزءًا من كلمة مرور الراوتر فعلًا."),
            QStringLiteral("المتابعة كما كُتبت"), cancelText};
    return std::nullopt;
}

bool isPassPhraseCharacter(QChar character) {
    return character >= u' ' && character <= u'~';
}

// A WPA2 pass phrase is made of printable ASCII only (IEEE 802.11i); Windows
// refuses a profile with anything else, which would read as a wrong password.
std::optional<RouterInputFinding> passPhraseCharacterRefusal(const QString &password) {
    const auto outside = std::find_if_not(password.begin(), password.end(), isPassPhraseCharacter);
    if (outside == password.end())
        return std::nullopt;
    const QString wpa2 = bidiLeftToRight(QStringLiteral("WPA2"));
    // Must come before the isSpace() test, which is true for a tab as well.
    if (*outside == u'\t')
        return refusal(QStringLiteral("كلمة المرور فيها مسافة جدولة (") +
                       bidiLeftToRight(QStringLiteral("Tab")) + QStringLiteral(") — كلمة مرور ") + wpa2 +
                       QStringLiteral(" لا تقبلها. امسح كلمة المرور واكتبها من جديد."));
    // Catches the no-break space U+00A0, for example, which would look like an ordinary space if
    // the last message quoted it.
    if (outside->isSpace())
        return refusal(QStringLiteral("كلمة المرور فيها مسافة غير عادية (غالبًا دخلت مع النسخ) — كلمة مرور ") +
                       wpa2 +
                       QStringLiteral(" لا تقبل إلا المسافة العادية. امسح كلمة المرور واكتبها من جديد."));
    // A character outside the Basic Multilingual Plane is shown whole.
    const qsizetype at = outside - password.begin();
    const QString character = password.mid(at, outside->isHighSurrogate() ? 2 : 1);
    return refusal(QStringLiteral("كلمة مرور ") + wpa2 +
                   QStringLiteral(" لا تقبل إلا الحروف والأرقام والرموز الإنجليزية، وفيها \"") +
                   bidiIsolated(character) +
                   QStringLiteral("\" — راجع كلمة المرور واكتبها بلوحة المفاتيح الإنجليزية."));
}

// A key of 64 hexadecimal digits is a raw key; anything else must be a pass phrase.
std::optional<RouterInputFinding> keyRefusal(const QString &ssid, const QString &password) {
    // The limit counts UTF-8 bytes, not characters: 16 Arabic letters make 32 bytes and pass, 17
    // make 34 and are refused.
    if (ssid.toUtf8().size() > longestSsidBytes)
        return refusal(QStringLiteral("اسم الشبكة أطول من 32 بايت — وهو أقصى ما يسمح به الواي فاي (الحرف "
                                      "العربي بايتان). راجع الاسم."));
    // An empty pass phrase means an open network.
    if (password.isEmpty() || isRawKey(password))
        return std::nullopt;
    // Runs before the length tests so that size(), which counts UTF-16 units, equals the number of
    // characters there.
    if (std::optional<RouterInputFinding> finding = passPhraseCharacterRefusal(password))
        return finding;
    if (password.size() < shortestPassphrase)
        return refusal(QStringLiteral("كلمة مرور WPA2 لا تقل عن 8 أحرف — راجع البيانات"));
    // A password of 64 characters gets here only if isRawKey() did not accept it, so 64 characters
    // with a "g" among them are refused as too long.
    if (password.size() > longestPassphrase)
        return refusal(QStringLiteral("كلمة مرور ") + bidiLeftToRight(QStringLiteral("WPA2")) +
                       QStringLiteral(" لا تزيد عن 63 حرفًا، أو 64 رقمًا ست عشريًا — راجع البيانات"));
    return std::nullopt;
}

} // namespace

// The ranges hold the zero-width space, joiners and direction marks, then embeddings and
// overrides, then isolates. The single values are the Arabic letter mark, the word joiner and the
// byte order mark. The zero-width non-joiner U+200C is included although Persian spelling uses it.
bool isInvisibleCharacter(char16_t character) {
    return (character >= 0x200B && character <= 0x200F) || (character >= 0x202A && character <= 0x202E) ||
           (character >= 0x2066 && character <= 0x2069) || character == 0x061C || character == 0x2060 ||
           character == 0xFEFF;
}

QString withoutInvisibleCharacters(const QString &text) {
    QString cleaned;
    cleaned.reserve(text.size());
    for (const QChar character : text) {
        if (!isInvisibleCharacter(character.unicode()))
            cleaned.append(character);
    }
    return cleaned;
}

// Maps each digit by its distance from the zero of its block: U+0663 is 3 past U+0660 and becomes
// "3", U+06F7 is 7 past U+06F0 and becomes "7". Other characters stay, so the length never
// changes.
QString withLatinDigits(const QString &text) {
    QString converted = text;
    for (QChar &character : converted) {
        const char16_t code = character.unicode();
        if (code >= 0x0660 && code <= 0x0669)
            character = QChar(u'0' + (code - 0x0660));
        else if (code >= 0x06F0 && code <= 0x06F9)
            character = QChar(u'0' + (code - 0x06F0));
    }
    return converted;
}

RouterInputFinding checkRouterSecurity(const QString &ssid, RouterSecurity security) {
    const QString network = QStringLiteral("الشبكة \"") + bidiIsolated(ssid) + QStringLiteral("\" ");
    switch (security) {
    case RouterSecurity::wpa3Only:
        return refusal(network + QStringLiteral("محمية بـ ") + bidiLeftToRight(QStringLiteral("WPA3")) +
                       QStringLiteral(" فقط — المشترك يدعم ") + bidiLeftToRight(QStringLiteral("WPA2")) +
                       QStringLiteral(" فقط. فعّل وضع ") + bidiLeftToRight(QStringLiteral("WPA2/WPA3")) +
                       QStringLiteral(" في الراوتر أو اختر شبكة أخرى."));
    case RouterSecurity::enterpriseOnly:
        return refusal(network + QStringLiteral("تطلب اسم مستخدم وكلمة مرور (") +
                       bidiLeftToRight(QStringLiteral("802.1X")) +
                       QStringLiteral(" للمؤسسات) — المشترك يتصل بكلمة مرور ") +
                       bidiLeftToRight(QStringLiteral("WPA2")) + QStringLiteral(" فقط. اختر شبكة أخرى."));
    case RouterSecurity::open:
        return RouterInputFinding{RouterInputAction::confirmOpenNetwork, QStringLiteral("شبكة بلا كلمة مرور"),
                                  network + QStringLiteral("مفتوحة بلا حماية — سيتصل بها المشترك دون تشفير. "
                                                           "تابع فقط إذا كانت هذه شبكة العميل فعلًا."),
                                  ProvisionTexts::goOnAnyway, cancelText};
    // Unknown protection does not hold the user up: it yields the same proceed as a usable
    // network. A new RouterSecurity value without a case here would also end in proceed.
    case RouterSecurity::usable:
    case RouterSecurity::unknown:
        break;
    }
    return {};
}

// The order matters where stages overlap. Seven Latin letters and a U+200F make 8 units: offer()
// asks about the mark first, and after its removal the next call refuses the 7 letters as too
// short. With keyRefusal() ahead of offer(), the mark would be refused as a foreign character and
// its removal never offered.
RouterInputFinding checkRouterInput(const QString &ssid, const QString &password, RouterInputKept kept) {
    // Also what is left once invisible characters are removed from a name made of nothing else.
    if (ssid.trimmed().isEmpty())
        return refusal(ProvisionTexts::enterRouterSsid);
    if (std::optional<RouterInputFinding> finding = characterRefusal(ssid, password))
        return *finding;
    if (std::optional<RouterInputFinding> finding = offer(ssid, password, kept))
        return *finding;
    if (std::optional<RouterInputFinding> finding = keyRefusal(ssid, password))
        return *finding;
    return {};
}
