// The checks of a router's SSID and pass phrase before anything runs: one
// table of inputs and what the screen says and offers for each.
#include "provision/router_input_check.h"

#include <QTest>

using namespace Qt::StringLiterals;
// The enums travel through test table columns, where addColumn and QFETCH find a value's type by
// its metatype.
Q_DECLARE_METATYPE(RouterInputAction)
Q_DECLARE_METATYPE(RouterSecurity)

namespace {

// Nine ASCII characters with nothing to object to, so a row that uses this name puts only the pass
// phrase to the test.
const QString ssid = u"Home-2.4G"_s;
// Thirteen printable ASCII characters. The spaces are inside, not at an end, so the edge-space
// question stays away.
const QString password = u"pass phrase 1"_s;

// The pair U+2066 and U+2069 keeps a Latin word left to right inside the Arabic sentence. The pair
// is part of the expected text, so a message without it fails the comparison, although both look
// the same in many fonts.
const QString controlInSsid =
    u"اسم الشبكة فيه رمز تحكم لا يقبله \u2066Windows\u2069 — امسح الاسم واكتبه من جديد."_s;
const QString controlInPassword =
    u"كلمة المرور فيها رمز تحكم لا يقبله \u2066Windows\u2069 — امسحها واكتبها من جديد."_s;
const QString colonInSsid = u"اسم الشبكة فيه النقطتان \"\u2066:\u2069\" — المشترك لا يستطيع استلام اسم بهذه "
                            u"العلامة. غيّر اسم الشبكة في الراوتر أو اختر شبكة أخرى."_s;
const QString lineBreakInSsid =
    u"اسم الشبكة فيه سطر جديد — المشترك يستلم الاسم في سطر واحد. امسح الاسم واكتبه من جديد."_s;
const QString lineBreakInPassword =
    u"كلمة المرور فيها سطر جديد — المشترك يستلمها في سطر واحد. امسحها واكتبها من جديد."_s;
// The limit counts UTF-8 bytes, not characters: 17 Arabic letters make 34 bytes and are refused,
// 32 Latin letters pass.
const QString ssidTooLong =
    u"اسم الشبكة أطول من 32 بايت — وهو أقصى ما يسمح به الواي فاي (الحرف العربي بايتان). راجع الاسم."_s;
const QString passwordTooShort = u"كلمة مرور WPA2 لا تقل عن 8 أحرف — راجع البيانات"_s;
const QString passwordTooLong =
    u"كلمة مرور \u2066WPA2\u2069 لا تزيد عن 63 حرفًا، أو 64 رقمًا ست عشريًا — راجع البيانات"_s;
// The pass phrase holds a character outside printable ASCII, shown isolated.
QString notAscii(const QString &character) {
    // The character comes as a QString because one outside the basic plane takes two UTF-16 units.
    // U+2068 lets the quoted character's own direction decide, where the fixed Latin words around
    // it use U+2066.
    return u"كلمة مرور \u2066WPA2\u2069 لا تقبل إلا الحروف والأرقام والرموز الإنجليزية، وفيها \"\u2068"_s +
           character + u"\u2069\" — راجع كلمة المرور واكتبها بلوحة المفاتيح الإنجليزية."_s;
}
// A tab has its own message, apart from the general one for control characters in
// controlInPassword.
const QString tabInPassword =
    u"كلمة المرور فيها مسافة جدولة (\u2066Tab\u2069) — كلمة مرور \u2066WPA2\u2069 لا "
    u"تقبلها. امسح كلمة المرور واكتبها من جديد."_s;
// A no-break space is described in words, since between quotes it would look just like an ordinary
// space.
const QString oddSpaceInPassword =
    u"كلمة المرور فيها مسافة غير عادية (غالبًا دخلت مع النسخ) — كلمة مرور "
    u"\u2066WPA2\u2069 لا تقبل إلا المسافة العادية. امسح كلمة المرور واكتبها من "
    u"جديد."_s;
// These three are titles of questions. A refusal carries a message and no title, which findings()
// checks.
const QString invisibleTitle = u"رموز غير مرئية"_s;
const QString digitsTitle = u"أرقام عربية في كلمة المرور"_s;
const QString spacesTitle = u"مسافة في طرف كلمة المرور"_s;

} // namespace

// Qt Test runs each private slot as a test, and one that ends in _data first fills the table for
// the slot of the same name. Three tests feed checkRouterInput: findings() for which answer wins,
// the next two for the wording of the questions. fixes() covers the two text repairs on their own,
// and securityBeforeTheJoin() covers checkRouterSecurity, which judges the network rather than the
// typed text.
class RouterInputCheckTest : public QObject {
    Q_OBJECT

private slots:
    void findings_data();
    void findings();
    void questionsNameTheirActions_data();
    void questionsNameTheirActions();
    void invisibleMessageNamesTheField_data();
    void invisibleMessageNamesTheField();
    void fixes_data();
    void fixes();
    void securityBeforeTheJoin_data();
    void securityBeforeTheJoin();
};

// Besides single inputs, the rows pin the order of the checks: control characters, line breaks and
// a colon come before the offer to remove marks, that offer before the length, digits before edge
// spaces, and the refusal of other characters after the questions have been answered. Moving a
// check changes which finding an input with two problems gets.
void RouterInputCheckTest::findings_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    // The two kept flags stand for questions already answered with "leave it as typed"; with one
    // set, the same input moves on to the next check instead of getting the same question again.
    QTest::addColumn<bool>("digitsKept");
    QTest::addColumn<bool>("spacesKept");
    QTest::addColumn<RouterInputAction>("action");
    // The message of a refusal, the title of a question.
    QTest::addColumn<QString>("text");

    // Set when the name belongs to a network in range. Marks in such a name are then left alone,
    // but a colon is still refused.
    QTest::addColumn<bool>("ssidSeen");

    // The parameters put the flags last so that they can default to false, which differs from the
    // order of the columns.
    const auto row = [](const char *name, const QString &ssid, const QString &password,
                        RouterInputAction action, const QString &text, bool digitsKept = false,
                        bool spacesKept = false, bool ssidSeen = false) {
        // The values must follow the order of the addColumn calls. Qt notices a wrong type, but
        // two swapped flags are both bool and would go unnoticed.
        QTest::newRow(name) << ssid << password << digitsKept << spacesKept << action << text << ssidSeen;
    };
    using enum RouterInputAction;

    row("plain pair", ssid, password, proceed, QString());
    // An empty pass phrase means an open network, so the minimum of eight characters does not
    // apply to it.
    row("open network", ssid, QString(), proceed, QString());
    // 16 letters of two bytes each give 32 bytes, exactly the limit.
    row("Arabic SSID of 32 bytes", QString(16, u'ب'), password, proceed, QString());
    row("tab inside the pass phrase", ssid, u"pass\tphrase"_s, refuse, tabInPassword);
    row("Arabic letters in the pass phrase", ssid, u"كلمة سر 123"_s, refuse, notAscii(u"ك"_s));
    row("accented Latin in the pass phrase", ssid, u"mot de passe é"_s, refuse, notAscii(u"é"_s));
    // The emoji is a surrogate pair. The message must quote both units; half a pair would not
    // match.
    row("emoji in the pass phrase", ssid, u"pass 📶 phrase"_s, refuse, notAscii(u"📶"_s));
    // Two letters are also below the minimum length, but the wrong characters are reported first.
    row("Arabic letters, short too", ssid, u"سر"_s, refuse, notAscii(u"س"_s));
    row("no-break space inside the pass phrase", ssid, u"pass\u00A0phrase"_s, refuse, oddSpaceInPassword);
    // With the edge space kept, the no-break space reaches the character check and is refused
    // there; the row without the flag further down stops at the question.
    row("no-break space at the end kept", ssid, u"pass phrase\u00A0"_s, refuse, oddSpaceInPassword, false,
        true);
    // The text begins with a space, so spacesKept is set; otherwise the edge-space question would
    // come first. Its 44 characters lie within the allowed 8 to 63.
    row("every printable ASCII character", ssid, u" !\"#$%&'()*+,-./0123456789;<=>?@[\\]^_`{|}~Az"_s, proceed,
        QString(), false, true);
    row("Arabic SSID, ASCII pass phrase", u"شبكة البيت"_s, password, proceed, QString());
    // A colon is refused in the SSID only.
    row("colon in the pass phrase", ssid, u"pass:phrase"_s, proceed, QString());
    // The offer to convert digits concerns the pass phrase only; a network's name may really
    // contain them.
    row("Arabic digits in the SSID", u"شبكة ٣"_s, password, proceed, QString());

    // Invisible characters, in either field.
    for (const char16_t mark : {u'\u200E', u'\u200F', u'\u061C', u'\u202A', u'\u202E', u'\u2066', u'\u2069',
                                u'\u200B', u'\u200C', u'\u200D', u'\u2060', u'\uFEFF'}) {
        // Gives each row a readable name: U+061C becomes "61c", then "61C", and the padding to
        // four digits makes it "061C".
        const QString code = u"U+"_s + QString::number(int(mark), 16).toUpper().rightJustified(4, u'0');
        // The mark goes at the end of the SSID here and at the start of the pass phrase below, so
        // both edges are tried.
        row(qPrintable(u"SSID with "_s + code), ssid + QChar(mark), password, offerRemoval, invisibleTitle);
        row(qPrintable(u"pass phrase with "_s + code), ssid, QChar(mark) + password, offerRemoval,
            invisibleTitle);
    }

    row("Arabic-Indic digits", ssid, u"pass١٢٣٤٥"_s, offerDigitConversion, digitsTitle);
    row("Persian digits", ssid, u"pass۱۲۳۴۵"_s, offerDigitConversion, digitsTitle);
    // Keeping the digits does not make them acceptable: the next check refuses the first of them.
    row("Arabic-Indic digits kept, then refused", ssid, u"pass١٢٣٤٥"_s, refuse, notAscii(u"١"_s), true);
    row("space at the start", ssid, u" pass phrase"_s, warnEdgeSpaces, spacesTitle);
    row("space at the end", ssid, u"pass phrase "_s, warnEdgeSpaces, spacesTitle);
    row("no-break space at the end", ssid, u"pass phrase\u00A0"_s, warnEdgeSpaces, spacesTitle);
    row("space at the end kept", ssid, u"pass phrase "_s, proceed, QString(), false, true);
    // One text with both problems, followed through three rows: the digits are asked about first,
    // then the space once digitsKept is set, and with both flags set the digits are refused.
    row("digits first, then spaces", ssid, u"pass١٢٣٤ "_s, offerDigitConversion, digitsTitle);
    row("spaces once the digits are kept", ssid, u"pass١٢٣٤ "_s, warnEdgeSpaces, spacesTitle, true);
    row("digits refused once the spaces are kept too", ssid, u"pass١٢٣٤ "_s, refuse, notAscii(u"١"_s), true,
        true);

    row("empty SSID", QString(), password, refuse, u"أدخل اسم شبكة الراوتر"_s);
    // The field is not empty as typed, so the offer comes before the refusal of an empty name.
    row("SSID of a mark alone", u"\u200F"_s, password, offerRemoval, invisibleTitle);
    // A network in range whose own name holds a mark: nothing to remove, the pass phrase is still looked at.
    row("mark in a name in range", u"شبكة\u200Cالبيت"_s, password, proceed, QString(), false, false, true);
    row("mark in a name in range and in the pass phrase", u"شبكة\u200Cالبيت"_s, password + u"\u200E"_s,
        offerRemoval, invisibleTitle, false, false, true);
    row("colon in a name in range", u"Home:Net"_s, password, refuse, colonInSsid, false, false, true);
    // The _s literal carries its own length, so the NUL stays inside the name and does not cut it
    // to "Home".
    row("NUL in the SSID", u"Home\u0000Net"_s, password, refuse, controlInSsid);
    row("escape in the SSID", u"Home\u001BNet"_s, password, refuse, controlInSsid);
    // U+0085 lies outside ASCII too, but the control character message wins over the one that
    // quotes the character.
    row("C1 control in the pass phrase", ssid, u"pass\u0085phrase"_s, refuse, controlInPassword);
    row("delete in the pass phrase", ssid, u"pass\u007Fphrase"_s, refuse, controlInPassword);
    row("colon in the SSID", u"Home:Net"_s, password, refuse, colonInSsid);
    row("line feed in the SSID", u"Home\nNet"_s, password, refuse, lineBreakInSsid);
    row("carriage return in the SSID", u"Home\rNet"_s, password, refuse, lineBreakInSsid);
    row("line feed in the pass phrase", ssid, u"pass\nphrase"_s, refuse, lineBreakInPassword);
    // A carriage return at the end is refused as a line break, not asked about as an edge space.
    row("carriage return in the pass phrase", ssid, u"pass phrase\r"_s, refuse, lineBreakInPassword);
    // A refusal comes before any offer: nothing is fixed that cannot be sent anyway.
    row("colon and an invisible mark", u"Home:Net\u200F"_s, password, refuse, colonInSsid);

    row("SSID of 33 bytes", QString(33, u'a'), password, refuse, ssidTooLong);
    row("Arabic SSID of 34 bytes", QString(17, u'ب'), password, refuse, ssidTooLong);
    row("SSID of 32 bytes", QString(32, u'a'), password, proceed, QString());
    row("pass phrase of 7", ssid, u"1234567"_s, refuse, passwordTooShort);
    row("pass phrase of 8", ssid, u"12345678"_s, proceed, QString());
    row("pass phrase of 63", ssid, QString(63, u'x'), proceed, QString());
    // Both cases of the hexadecimal letters count: 32 of "a" and 32 of "F" make 64.
    row("pass phrase of 64 hexadecimal digits", ssid, QString(32, u'a') + QString(32, u'F'), proceed,
        QString());
    // One letter that is not hexadecimal turns the 64 characters into an ordinary pass phrase,
    // which may have 63 at most.
    row("pass phrase of 64, not hexadecimal", ssid, QString(63, u'a') + u'g', refuse, passwordTooLong);
    row("pass phrase of 65 hexadecimal digits", ssid, QString(65, u'a'), refuse, passwordTooLong);
    // Eight units with the mark; seven once it is removed.
    row("short once the mark is gone", ssid, u"1234567\u200E"_s, offerRemoval, invisibleTitle);
}

// The fetched ssid and password hide the file's constants of the same names.
void RouterInputCheckTest::findings() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(bool, digitsKept);
    QFETCH(bool, spacesKept);
    QFETCH(RouterInputAction, action);
    QFETCH(QString, text);
    QFETCH(bool, ssidSeen);

    const RouterInputFinding finding =
        checkRouterInput(ssid, password, RouterInputKept{digitsKept, spacesKept, ssidSeen});

    // QCOMPARE leaves the function on a mismatch, so the switch below on the expected action also
    // fits the actual one. The casts let a failure print numbers.
    QCOMPARE(int(finding.action), int(action));
    switch (action) {
    case RouterInputAction::proceed:
        // Comparing with a default finding also catches a title, message or button text left
        // behind by an earlier check.
        QCOMPARE(finding, RouterInputFinding{});
        break;
    case RouterInputAction::refuse:
        QCOMPARE(finding.message, text);
        QVERIFY(finding.title.isEmpty());
        break;
    default:
        QCOMPARE(finding.title, text);
        // The exact wording is left to questionsNameTheirActions(); here it is enough that the
        // question has some text.
        QVERIFY(!finding.message.isEmpty());
    }
}

void RouterInputCheckTest::questionsNameTheirActions_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("confirmText");
    QTest::addColumn<QString>("cancelText");
    QTest::newRow("remove") << u"pass phrase\u200F"_s
                            << u"في كلمة المرور رموز لا تظهر على الشاشة (علامات اتجاه أو مسافات بلا عرض) — "
                               u"غالبًا دخلت مع النسخ واللصق، والراوتر لا يعرفها. أزلها ثم تابع."_s
                            << u"إزالتها والمتابعة"_s << u"إلغاء"_s;
    // Keeping the text as typed is the cancel button here but the confirm button in the edge-space
    // question, so a caller cannot treat the two buttons alike for both.
    QTest::newRow("convert")
        << u"pass١٢٣٤٥"_s
        << u"كلمة المرور فيها أرقام عربية مثل ٣ و٧ — الراوترات تستخدم الأرقام \u20660-9\u2069. "
           u"حوّلها، إلا إذا كانت كلمة مرور الراوتر مكتوبة هكذا فعلًا."_s
        << u"تحويلها إلى \u20660-9\u2069"_s << u"إبقاؤها كما كُتبت"_s;
    QTest::newRow("keep the spaces") << u" pass phrase"_s
                                     << u"كلمة المرور تبدأ أو تنتهي بمسافة — غالبًا دخلت بالخطأ مع النسخ. "
                                        u"تابع فقط إذا كانت المسافة جزءًا من "
                                        u"كلمة مرور الراوتر فعلًا."_s
                                     << u"المتابعة كما كُتبت"_s << u"إلغاء"_s;
}

void RouterInputCheckTest::questionsNameTheirActions() {
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, confirmText);
    QFETCH(QString, cancelText);
    // No column is called ssid here, so this is the file's constant, and leaving out the third
    // argument means no question has been answered yet.
    const RouterInputFinding finding = checkRouterInput(ssid, password);
    QCOMPARE(finding.message, message);
    QCOMPARE(finding.confirmText, confirmText);
    QCOMPARE(finding.cancelText, cancelText);
}

// Each start runs on to the word after the field names. Cut before it, the start for the SSID
// alone would also fit the message for both fields.
void RouterInputCheckTest::invisibleMessageNamesTheField_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("start");
    QTest::newRow("SSID") << u"\u200FHome"_s << password << u"في اسم الشبكة رموز"_s;
    QTest::newRow("pass phrase") << ssid << u"\uFEFFpass phrase"_s << u"في كلمة المرور رموز"_s;
    QTest::newRow("both") << u"Home\u200B"_s << u"pass\u2066 phrase"_s
                          << u"في اسم الشبكة وكلمة المرور رموز"_s;
}

void RouterInputCheckTest::invisibleMessageNamesTheField() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, start);
    QVERIFY2(checkRouterInput(ssid, password).message.startsWith(start),
             qPrintable(checkRouterInput(ssid, password).message));
}

// Both repairs are applied to the same typed text, not one after the other, so each row also shows
// that a repair leaves the other's characters alone.
void RouterInputCheckTest::fixes_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("withoutInvisible");
    QTest::addColumn<QString>("withLatinDigits");
    QTest::newRow("marks around an Arabic name")
        << u"\u2067شبكة\u2069\u200F"_s << u"شبكة"_s << u"\u2067شبكة\u2069\u200F"_s;
    // Seventeen marks stand between eighteen letters, so a mark that is missed shows up between
    // two known letters.
    QTest::newRow("every invisible kind")
        << u"a\u200Eb\u200Fc\u061Cd\u202Ae\u202Bf\u202Cg\u202Dh\u202Ei\u2066j"
           u"\u2067k\u2068l\u2069m\u200Bn\u200Co\u200Dp\u2060q\uFEFFr"_s
        << u"abcdefghijklmnopqr"_s
        << u"a\u200Eb\u200Fc\u061Cd\u202Ae\u202Bf\u202Cg\u202Dh\u202Ei\u2066j"
           u"\u2067k\u2068l\u2069m\u200Bn\u200Co\u200Dp\u2060q\uFEFFr"_s;
    QTest::newRow("Arabic-Indic digits") << u"key٠١٢٣٤٥٦٧٨٩"_s << u"key٠١٢٣٤٥٦٧٨٩"_s << u"key0123456789"_s;
    QTest::newRow("Persian digits") << u"key۰۱۲۳۴۵۶۷۸۹"_s << u"key۰۱۲۳۴۵۶۷۸۹"_s << u"key0123456789"_s;
    // The spaces at both ends must survive: neither repair trims, because spaces have their own
    // question.
    QTest::newRow("letters and spaces stay") << u" كلمة 12 "_s << u" كلمة 12 "_s << u" كلمة 12 "_s;
}

void RouterInputCheckTest::fixes() {
    QFETCH(QString, typed);
    QFETCH(QString, withoutInvisible);
    QFETCH(QString, withLatinDigits);
    QCOMPARE(withoutInvisibleCharacters(typed), withoutInvisible);
    // The leading :: is needed because the fetched variable of the same name hides the function.
    QCOMPARE(::withLatinDigits(typed), withLatinDigits);
}

void RouterInputCheckTest::securityBeforeTheJoin_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<RouterSecurity>("security");
    QTest::addColumn<RouterInputAction>("action");
    QTest::addColumn<QString>("message");
    QTest::newRow("WPA3 only")
        << u"Studio"_s << RouterSecurity::wpa3Only << RouterInputAction::refuse
        << u"الشبكة \"\u2068Studio\u2069\" محمية بـ \u2066WPA3\u2069 فقط — المشترك يدعم "
           u"\u2066WPA2\u2069 فقط. فعّل وضع \u2066WPA2/WPA3\u2069 في الراوتر أو اختر شبكة "
           u"أخرى."_s;
    QTest::newRow("enterprise")
        << u"شبكة الموظفين"_s << RouterSecurity::enterpriseOnly << RouterInputAction::refuse
        << u"الشبكة \"\u2068شبكة الموظفين\u2069\" تطلب اسم مستخدم وكلمة مرور "
           u"(\u2066802.1X\u2069 للمؤسسات) — المشترك يتصل بكلمة مرور \u2066WPA2\u2069 فقط. "
           u"اختر شبكة أخرى."_s;
    // The trailing space of the name must appear in the message inside the isolates, untrimmed.
    QTest::newRow("open")
        << u"Cafe "_s << RouterSecurity::open << RouterInputAction::confirmOpenNetwork
        << u"الشبكة \"\u2068Cafe \u2069\" مفتوحة بلا حماية — سيتصل بها المشترك دون تشفير. تابع "
           u"فقط إذا كانت هذه شبكة العميل فعلًا."_s;
    QTest::newRow("WPA2") << u"Home"_s << RouterSecurity::usable << RouterInputAction::proceed << QString();
    // Security that could not be determined does not hold up the join.
    QTest::newRow("unknown") << u"Home"_s << RouterSecurity::unknown << RouterInputAction::proceed
                             << QString();
}

void RouterInputCheckTest::securityBeforeTheJoin() {
    QFETCH(QString, ssid);
    QFETCH(RouterSecurity, security);
    QFETCH(RouterInputAction, action);
    QFETCH(QString, message);
    const RouterInputFinding finding = checkRouterSecurity(ssid, security);
    QCOMPARE(int(finding.action), int(action));
    QCOMPARE(finding.message, message);
    // Of these rows only the open network asks a question, so only it has a title and button texts
    // to compare.
    if (action == RouterInputAction::confirmOpenNetwork) {
        QCOMPARE(finding.title, u"شبكة بلا كلمة مرور"_s);
        QCOMPARE(finding.confirmText, u"المتابعة على أي حال"_s);
        QCOMPARE(finding.cancelText, u"إلغاء"_s);
    }
}

// The checks are plain functions that need no event loop, so no application object is created.
QTEST_APPLESS_MAIN(RouterInputCheckTest)
#include "tst_router_input_check.moc"
