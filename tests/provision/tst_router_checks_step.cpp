// Step 2 with the networks in range: the picker's list and its refresh, the
// exact name a picked or typed SSID stands for, the router's security before
// the test join, and the input checks as the screen asks them, on the real
// state in a simulated Wi-Fi world.
#include "task_result.h"
#include "wizard_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Answers = QList<std::optional<bool>>;
using WorldSetup = std::function<void(SimulatedWifi &)>;
// Lets a data row carry the dialog answers and the world setup through the QVariant that QFETCH
// reads. The macro has to stand at global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(Answers)
Q_DECLARE_METATYPE(WorldSetup)

namespace {

// Carries the "success: " level in front because it is compared whole with what
// messagesAfterConfirm() returns.
const QString verified = u"success: تم التحقق — بيانات الروتر صحيحة"_s;
const QString cafe = u"Cafe "_s; // a trailing space in the router's own name
// The space sits inside the key, not at either end, so the question about spaces at the ends of a
// password does not interrupt the tests that use it.
const QString cafeKey = u"CafePass 24"_s;
const QString studio = u"Studio-WPA3"_s;
const QString staff = u"Staff-8021X"_s;
const QString openSsid = u"Guest-Open"_s;
// Takes WPA2 as well as WPA3, so it has to stay usable where the WPA3-only network is refused.
const QString bothSsid = u"Flat-WPA2-WPA3"_s;
// A Persian-style name whose zero-width non-joiner is the router's own.
const QString joinedName = u"شبكة\u200Cالبيت"_s;

// The rows of the picker: "name|details|signal|usable".
QStringList rowsOf(const VisibleNetworkList &list) {
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row) {
        const QModelIndex index = list.index(row);
        // One arg() call with four values fills all places in a single pass, so the "%" in a
        // signal such as "80%" is not taken for a place marker. The separator right after the name
        // makes a trailing space visible: "Cafe |2.4…".
        rows << u"%1|%2|%3|%4"_s.arg(index.data(VisibleNetworkList::SsidRole).toString(),
                                     index.data(VisibleNetworkList::DetailsRole).toString(),
                                     index.data(VisibleNetworkList::SignalTextRole).toString(),
                                     index.data(VisibleNetworkList::UsableRole).toBool() ? u"usable"_s
                                                                                         : u"unusable"_s);
    }
    return rows;
}

// Adds to the networks the fixture already has. The signals fall from 71 to 30 in the order of the
// calls, all below the fixture's 80%, so the picker's rows keep this order;
// choosingFillsTheExactName() counts on it for its row number.
void addRouters(SimulatedWifi &wifi) {
    wifi.addNetwork(cafe, u"wpa2"_s, cafeKey, {6}, 71);
    wifi.addNetwork(studio, u"wpa3"_s, u"StudioPass24"_s, {11}, 64);
    wifi.addNetwork(staff, u"enterprise"_s, QString(), {1}, 50);
    wifi.addNetwork(openSsid, u"open"_s, QString(), {3}, 45);
    wifi.addNetwork(bothSsid, u"wpa2wpa3"_s, u"FlatPass24"_s, {9}, 40);
    wifi.addNetwork(joinedName, u"wpa2"_s, u"BaitPass2024"_s, {4}, 30);
}

} // namespace

// Each run builds its own WizardFixture and a state whose strip is already confirmed, so no test
// depends on what another one did to the simulated Wi-Fi.
class RouterChecksStepTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs the body once
    // per row, so the two names must change together.
    void refreshFillsThePicker_data();
    void refreshFillsThePicker();
    void refreshSeesTheWorldChange();
    void choosingFillsTheExactName();
    void nameInRangeIsUsedExactly_data();
    void nameInRangeIsUsedExactly();
    void securityBeforeTheJoin_data();
    void securityBeforeTheJoin();
    void inputQuestions_data();
    void inputQuestions();
    void refusalsRunNothing_data();
    void refusalsRunNothing();
};

void RouterChecksStepTest::refreshFillsThePicker_data() {
    QTest::addColumn<WorldSetup>("setup");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("emptyText");
    // System pages the refresh is expected to open by itself; an empty list means that none may
    // open.
    QTest::addColumn<QStringList>("pages");

    const auto refused =
        u"\u2066Windows\u2069 يمنع قراءة شبكات الواي فاي قبل تفعيل \"خدمات الموقع\" — فعّلها من النافذة "
        u"التي ستفتح الآن ثم أعد المحاولة."_s;
    // Strongest signal first. A row is unusable for one of three reasons: 5 GHz only, WPA3 only,
    // or 802.1X. An open network and a WPA2/WPA3 one stay usable, and a name ending in a space
    // says so in its details, since the eye would miss it.
    QTest::newRow("networks in range") << WorldSetup(addRouters)
                                       << QStringList{
                                              u"Home-2.4G|2.4 و5 جيجا · محمية|80%|usable"_s,
                                              u"Cafe-NoNet|2.4 جيجا · محمية|80%|usable"_s,
                                              u"Office-5G|5 جيجا فقط · محمية|80%|unusable"_s,
                                              u"Cafe |2.4 جيجا · محمية · الاسم ينتهي بمسافة|71%|usable"_s,
                                              u"Studio-WPA3|2.4 جيجا · \u2066WPA3\u2069 فقط|64%|unusable"_s,
                                              u"Staff-8021X|2.4 جيجا · 802.1X|50%|unusable"_s,
                                              u"Guest-Open|2.4 جيجا · مفتوحة|45%|usable"_s,
                                              u"Flat-WPA2-WPA3|2.4 جيجا · محمية|40%|usable"_s,
                                              u"شبكة\u200Cالبيت|2.4 جيجا · محمية|30%|usable"_s,
                                          } << QString() << QStringList();
    // The only row that opens a page: the text promises a settings window, so the test checks for
    // both together.
    QTest::newRow("location refused")
        << WorldSetup([](SimulatedWifi &wifi) { wifi.setLocation(u"refused"_s); }) << QStringList() << refused
        << QStringList{u"ms-settings:privacy-location"_s};
    QTest::newRow("no adapter") << WorldSetup([](SimulatedWifi &wifi) { wifi.setAdapter(false); })
                                << QStringList()
                                << u"لا يوجد محول واي فاي في هذا الكمبيوتر — استخدم لاب توب به واي فاي"_s
                                << QStringList();
    QTest::newRow("radio off") << WorldSetup([](SimulatedWifi &wifi) { wifi.setRadio(false); })
                               << QStringList() << u"تأكد أن الواي فاي مفعّل على هذا الكمبيوتر"_s
                               << QStringList();
    // The built-in networks are cleared first, then the strip's own network and a nameless one are
    // added. Neither belongs in a list of routers to pick, so the scan works and still ends with
    // no rows and a hint instead of an error.
    QTest::newRow("only the strip and a hidden network")
        << WorldSetup([](SimulatedWifi &wifi) {
               wifi.set(u"networks"_s, QJsonArray());
               wifi.addNetwork(WizardFixture::stripSsid, QString(), {11});
               wifi.addNetwork(QString(), u"HiddenPass1"_s, {6});
           })
        << QStringList()
        << u"لا توجد شبكات قريبة يراها الكمبيوتر — اضغط تحديث، أو اكتب اسم الشبكة إن كانت مخفية."_s
        << QStringList();
}

void RouterChecksStepTest::refreshFillsThePicker() {
    QFETCH(WorldSetup, setup);
    QFETCH(QStringList, rows);
    QFETCH(QString, emptyText);
    QFETCH(QStringList, pages);
    WizardFixture world;
    auto state = world.confirmedState();
    // Runs only after the strip is confirmed, so a missing adapter or a switched-off radio meets
    // the refresh alone and not the step before it.
    setup(world.wifi);
    VisibleNetworkList &list = *state->networks();
    // Before the first scan the list is empty without claiming that nothing is in range: no text
    // is shown until a scan has ended.
    QVERIFY(!list.loaded());
    QVERIFY(list.emptyText().isEmpty());

    state->refreshNetworks();
    // Loading is already set when refreshNetworks() returns. Without that, the wait below could
    // pass before the scan had even started.
    QVERIFY(list.loading());
    QTRY_VERIFY_WITH_TIMEOUT(!list.loading(), 10000);

    // A scan that failed counts as loaded too; the rows for a refused location or a missing
    // adapter differ only in having no networks and an explanation.
    QVERIFY(list.loaded());
    QCOMPARE(rowsOf(list), rows);
    QCOMPARE(list.emptyText(), emptyText);
    // The page opener runs on its own; it has said so within moments.
    QTRY_COMPARE_WITH_TIMEOUT(world.openedPages(), pages, 10000);
}

void RouterChecksStepTest::refreshSeesTheWorldChange() {
    WizardFixture world;
    auto state = world.confirmedState();
    VisibleNetworkList &list = *state->networks();
    runTask(state->_refreshNetworks());
    QCOMPARE(list.count(), 3);

    // A signal of 99 beats the 80% of the three networks already listed, so the newcomer must come
    // out as row 0 and not at the end.
    world.wifi.addNetwork(u"Neighbour"_s, u"wpa2"_s, u"NeighbourPass"_s, {1}, 99);
    // Created after the first refresh, so it counts the second one alone: the list has to announce
    // a new scan once, not once per network.
    QSignalSpy changed(&list, &VisibleNetworkList::scanChanged);
    runTask(state->_refreshNetworks());

    QCOMPARE(changed.size(), 1);
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.ssidAt(0), u"Neighbour"_s);
}

void RouterChecksStepTest::choosingFillsTheExactName() {
    WizardFixture world;
    addRouters(world.wifi);
    auto state = world.confirmedState();
    runTask(state->_refreshNetworks());
    QSignalSpy ssidChanged(state.get(), &ProvisionPageState::routerSsidChanged);

    // Rows 0 to 2 are the fixture's networks at 80%; row 3 is the next strongest, the one at 71%
    // whose name ends in a space.
    state->chooseNetwork(3);
    QCOMPARE(state->routerSsid(), cafe);
    // The name in use is the one a join would take. It has to match the picked name to the last
    // space, since trimming would point to another network.
    QCOMPARE(state->routerSsidInUse(), cafe);
    QCOMPARE(ssidChanged.size(), 1);

    // Rows out of range change nothing; typing stays possible.
    state->chooseNetwork(42);
    state->chooseNetwork(-1);
    QCOMPARE(state->routerSsid(), cafe);
    state->setRouterSsid(u"Hidden-Net"_s);
    // A name that no scanned network has is used as it was typed, which is how a hidden network
    // can be entered.
    QCOMPARE(state->routerSsidInUse(), u"Hidden-Net"_s);
}

void RouterChecksStepTest::nameInRangeIsUsedExactly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("password");
    // False means that nothing refreshed the list beforehand, so the verification has to find the
    // exact name without the picker's help.
    QTest::addColumn<bool>("pickerReadFirst");
    // The name expected in the netsh call and in the recorded key, which may differ from the typed
    // one.
    QTest::addColumn<QString>("used");

    QTest::newRow("trailing space in the router's name, picked") << cafe << cafeKey << true << cafe;
    QTest::newRow("trailing space in the router's name, typed without the picker")
        << cafe << cafeKey << false << cafe;
    // The joiner is an invisible character, yet no dialog answer is prepared for this row: a name
    // that a router in range really has must pass without the question about invisible marks.
    QTest::newRow("a joiner in the router's own name, picked")
        << joinedName << u"BaitPass2024"_s << true << joinedName;
    // The opposite of the first rows: no network in range ends in this space, but one matches
    // without it, so "Home-2.4G " is used as "Home-2.4G".
    QTest::newRow("trailing space typed after a name in range")
        << WizardFixture::routerSsid + u' ' << WizardFixture::routerKey << false << WizardFixture::routerSsid;
}

void RouterChecksStepTest::nameInRangeIsUsedExactly() {
    QFETCH(QString, typed);
    QFETCH(QString, password);
    QFETCH(bool, pickerReadFirst);
    QFETCH(QString, used);
    WizardFixture world;
    addRouters(world.wifi);
    auto state = world.confirmedState();
    if (pickerReadFirst)
        runTask(state->_refreshNetworks());

    state->setRouterSsid(typed);
    state->setRouterPassword(password);
    runTask(state->_verifyRouter());

    QCOMPARE(world.messagesAfterConfirm(), QStringList{verified});
    // The record is made from the name in use, not from the typed text. Otherwise a name typed
    // with an extra space would be stored as a network that was never joined.
    QCOMPARE(state->verifiedKey(), ProvisionPageState::recordedRouterKey(used, password));
    QVERIFY(state->routerOk());
    QCOMPARE(state->routerSsidInUse(), used);
    QVERIFY(world.wifi.invocations().contains(
        QStringList({u"wlan"_s, u"connect"_s, u"name=\""_s + used + u'"', u"ssid=\""_s + used + u'"'})));
    // The test join takes the computer off the strip's network; by the end of the verification it
    // has to be back there, as the next step works with the strip.
    QCOMPARE(world.wifi.joined(), WizardFixture::stripSsid);

    // The name in range and the trimmed one are different networks.
    if (used == cafe) {
        // The approval belongs to the verified name and password, not to the last action: "Cafe"
        // without its space loses it, and putting the exact name back restores it with no second
        // join.
        state->setRouterSsid(u"Cafe"_s);
        QVERIFY(!state->routerOk());
        state->setRouterSsid(cafe);
        QVERIFY(state->routerOk());
    }
}

void RouterChecksStepTest::securityBeforeTheJoin_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("questions");
    // Stands for two things that must agree in these rows: netsh was told to connect, and the
    // router ended up approved.
    QTest::addColumn<bool>("joined");

    const QString openTitle = u"شبكة بلا كلمة مرور"_s;
    // The password is the one the simulated network accepts, so the refusal can come only from its
    // security type and not from a failed join.
    QTest::newRow("WPA3 only")
        << studio << u"StudioPass24"_s << Answers()
        << QStringList{u"error: الشبكة \"\u2068Studio-WPA3\u2069\" محمية بـ \u2066WPA3\u2069 فقط — المشترك "
                       u"يدعم "
                       u"\u2066WPA2\u2069 فقط. فعّل وضع \u2066WPA2/WPA3\u2069 في الراوتر أو اختر شبكة أخرى."_s}
        << QStringList() << false;
    QTest::newRow("enterprise")
        << staff << u"AnyPass2024"_s << Answers()
        << QStringList{u"error: الشبكة \"\u2068Staff-8021X\u2069\" تطلب اسم مستخدم وكلمة مرور "
                       u"(\u2066802.1X\u2069 "
                       u"للمؤسسات) — المشترك يتصل بكلمة مرور \u2066WPA2\u2069 فقط. اختر شبكة أخرى."_s}
        << QStringList() << false;
    QTest::newRow("WPA2/WPA3 transition")
        << bothSsid << u"FlatPass24"_s << Answers() << QStringList{verified} << QStringList() << true;
    // An empty password is allowed here because the network is open, but only after a question.
    // Cancelling and dismissing, in the next two rows, both end quietly: no message and no join.
    QTest::newRow("open, confirmed") << openSsid << QString() << Answers{true} << QStringList{verified}
                                     << QStringList{openTitle} << true;
    QTest::newRow("open, cancelled") << openSsid << QString() << Answers{false} << QStringList()
                                     << QStringList{openTitle} << false;
    QTest::newRow("open, dismissed") << openSsid << QString() << Answers{std::nullopt} << QStringList()
                                     << QStringList{openTitle} << false;
}

void RouterChecksStepTest::securityBeforeTheJoin() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(Answers, answers);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, questions);
    QFETCH(bool, joined);
    WizardFixture world;
    addRouters(world.wifi);
    auto state = world.confirmedState();
    // The answers have to be in place before the verification starts, since its questions come up
    // while runTask() is still waiting for it.
    world.answerDialogs(*state, answers);
    QStringList titles;
    // Collects a title at each change of the question, so the comparison covers how many questions
    // came and in which order, not just the last one.
    connect(state->warnDialog(), &ChoiceRequest::questionChanged, state.get(),
            [&] { titles << state->warnDialog()->title(); });

    state->setRouterSsid(ssid);
    state->setRouterPassword(password);
    runTask(state->_verifyRouter());

    QCOMPARE(world.messagesAfterConfirm(), messages);
    QCOMPARE(titles, questions);
    QCOMPARE(state->routerOk(), joined);
    // The count is reduced to yes or no: a refused or cancelled network must not show a single
    // connect call, while an accepted one may show more than one.
    QCOMPARE(world.invocationsStartingWith({u"wlan"_s, u"connect"_s, u"name=\""_s + ssid + u'"'}) > 0,
             joined);
    // Checked for each outcome, because an early exit that left the flag set would keep the step
    // looking busy.
    QVERIFY(!state->verifying());
}

void RouterChecksStepTest::inputQuestions_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QString>("ssidAfter");
    QTest::addColumn<QString>("passwordAfter");
    QTest::addColumn<bool>("verifiedAfter");

    const QString key = WizardFixture::routerKey;
    const QString router = WizardFixture::routerSsid;
    const QString invisible = u"رموز غير مرئية"_s;
    const QString digits = u"أرقام عربية في كلمة المرور"_s;
    const QString spaces = u"مسافة في طرف كلمة المرور"_s;
    // One mark in the name and another in the password lead to a single question, and one yes
    // cleans both fields.
    QTest::newRow("marks removed") << u"\u200F"_s + router << key + u"\u200E"_s << Answers{true}
                                   << QStringList{invisible} << router << key << true;
    // Cancelling leaves the mark in the field: the text is not altered without consent.
    QTest::newRow("marks: cancel") << router << u"\uFEFF"_s + key << Answers{false} << QStringList{invisible}
                                   << router << u"\uFEFF"_s + key << false;
    QTest::newRow("digits converted")
        << router << u"GoodPass٢٠٢٤"_s << Answers{true} << QStringList{digits} << router << key << true;
    // Persian digits are different characters from the Arabic ones in the row above, though some
    // look alike, so each set needs its own row. Both become 2024.
    QTest::newRow("Persian digits converted")
        << router << u"GoodPass۲۰۲۴"_s << Answers{true} << QStringList{digits} << router << key << true;
    // Kept as typed: refused, since no WPA2 pass phrase can hold them; nothing is run.
    QTest::newRow("digits kept as typed") << router << u"GoodPass٢٠٢٤"_s << Answers{false}
                                          << QStringList{digits} << router << u"GoodPass٢٠٢٤"_s << false;
    QTest::newRow("digits: dismissed") << router << u"GoodPass٢٠٢٤"_s << Answers{std::nullopt}
                                       << QStringList{digits} << router << u"GoodPass٢٠٢٤"_s << false;
    // The first yes keeps the space, so the key goes to the router as typed and the join fails.
    // The second answer cancels the dialog about that failure.
    QTest::newRow("spaces kept, then the wrong key refused")
        << router << key + u' ' << Answers{true, false} << QStringList{spaces, u"تعذّر الاتصال بالراوتر"_s}
        << router << key + u' ' << false;
    QTest::newRow("spaces: cancel") << router << u' ' + key << Answers{false} << QStringList{spaces} << router
                                    << u' ' + key << false;
    // The order matters. Removing the mark uncovers the space behind it, the digits become 2024,
    // and only then is the space at the start asked about and kept. The join fails with that extra
    // space, the last answer cancels, and the field is left with a space before the right key.
    QTest::newRow("every question in turn")
        << router << u"\u200F GoodPass٢٠٢٤"_s << Answers{true, true, true, false}
        << QStringList{invisible, digits, spaces, u"تعذّر الاتصال بالراوتر"_s} << router << u" "_s + key
        << false;
}

void RouterChecksStepTest::inputQuestions() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(Answers, answers);
    QFETCH(QStringList, questions);
    QFETCH(QString, ssidAfter);
    QFETCH(QString, passwordAfter);
    QFETCH(bool, verifiedAfter);
    WizardFixture world;
    auto state = world.confirmedState();
    world.answerDialogs(*state, answers);
    QStringList titles;
    connect(state->warnDialog(), &ChoiceRequest::questionChanged, state.get(),
            [&] { titles << state->warnDialog()->title(); });
    // Taken after the strip is confirmed, so that only runs caused by the verification count. The
    // rows with several questions are left out of that check below because they get as far as the
    // join.
    const qsizetype runsBefore = world.wifi.invocations().size();

    state->setRouterSsid(ssid);
    state->setRouterPassword(password);
    runTask(state->_verifyRouter());

    QCOMPARE(titles, questions);
    // Accepted corrections are written back to the fields, so the technician sees the text that
    // was really tried.
    QCOMPARE(state->routerSsid(), ssidAfter);
    QCOMPARE(state->routerPassword(), passwordAfter);
    QCOMPARE(state->routerOk(), verifiedAfter);
    QVERIFY(!state->verifying());
    // A question left unanswered or cancelled stops before any netsh run.
    if (questions.size() == 1 && !verifiedAfter)
        QCOMPARE(world.wifi.invocations().size(), runsBefore);
}

void RouterChecksStepTest::refusalsRunNothing_data() {
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    // Only the beginning of the message is compared, after its "error: " level; the rest of the
    // wording is free to change.
    QTest::addColumn<QString>("start");
    QTest::newRow("colon in the SSID")
        << u"Home:Net"_s << WizardFixture::routerKey << u"اسم الشبكة فيه النقطتان"_s;
    QTest::newRow("control character")
        << WizardFixture::routerSsid << u"Good\u0007Pass2024"_s << u"كلمة المرور فيها رمز تحكم"_s;
    // 33 characters, one more than an SSID can hold.
    QTest::newRow("SSID too long") << QString(33, u'x') << WizardFixture::routerKey
                                   << u"اسم الشبكة أطول من 32"_s;
    // 64 characters, one more than the longest WPA2 pass phrase.
    QTest::newRow("pass phrase too long")
        << WizardFixture::routerSsid << QString(64, u'x') << u"كلمة مرور \u2066WPA2\u2069 لا تزيد"_s;
    // Seven digits and a mark make eight characters, which would pass a plain length check. The
    // length has to be measured after the mark is gone, when seven are left.
    QTest::newRow("short once the mark is removed")
        << WizardFixture::routerSsid << u"1234567\u200E"_s << u"كلمة مرور WPA2 لا تقل عن 8 أحرف"_s;
}

void RouterChecksStepTest::refusalsRunNothing() {
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(QString, start);
    WizardFixture world;
    auto state = world.confirmedState();
    // The yes is for the row with the invisible mark, which must be removed before its password
    // turns out too short.
    world.answerDialogs(*state, {true});
    const qsizetype runsBefore = world.wifi.invocations().size();
    QSignalSpy verifying(state.get(), &ProvisionPageState::verifyingChanged);

    state->setRouterSsid(ssid);
    state->setRouterPassword(password);
    runTask(state->_verifyRouter());

    const QStringList messages = world.messagesAfterConfirm();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(u"error: "_s + start), qPrintable(messages.first()));
    QCOMPARE(world.wifi.invocations().size(), runsBefore);
    // Counts changes instead of reading the flag at the end, so a verification that started and
    // stopped again would be noticed: the refusal has to come before that stage.
    QCOMPARE(verifying.size(), 0);
    QVERIFY(!state->verifiedKey());
}

// Runs on a QCoreApplication, so these tests need no display; the state and its list are used
// without a window.
QTEST_GUILESS_MAIN(RouterChecksStepTest)
#include "tst_router_checks_step.moc"
