// Step 1 (confirming or joining the strip network) and step 3 (finding the strip).
#include "bidi_checks.h"
#include "task_result.h"
#include "wizard_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using BidiChecks::fsi;
using BidiChecks::lri;

namespace {

// The success text several tests compare whole. The "success: " prefix is not part of what the
// screen shows: WizardFixture::messages() puts it in front when the signal's error flag is false.
const QString confirmed = u"success: تم تأكيد الاتصال بشبكة المشترك"_s;
const QString wifiSettingsPage = u"ms-settings:network-wifi"_s;

// Puts the whole log into one string, so a test can search all lines with contains() or pin the
// last one with endsWith().
QString logText(const ProvisionPageState &state) {
    return state.logs().join(u'\n');
}

} // namespace

// Each test awaits the coroutine behind an action with runTask() and then reads step, log and
// messages. The fixture is declared before the state in every test, so the state is destroyed
// first and the fixture's destructor can wait for actions still running.
class StripConnectionStepTest : public QObject {
    Q_OBJECT

private slots:
    void confirmWhenAlreadyOnTheStrip();
    void confirmWhenOnlyThePortAnswers();
    void confirmJoinsTheSecondStripWhenTheFirstFails();
    void confirmNamesTheFirstStripWhenNoneJoins();
    void confirmWithoutStripsInRange();
    void confirmRefusedByTheWifiCheck_data();
    void confirmRefusedByTheWifiCheck();
    void repeatedConfirmLowersTheStepToTwo();
    void searchRejoinsTheConfirmedStrip();
    void searchFallsBackToTheWildcardName();
    void searchWithoutStripNetworkOrName();
    void busyFlagsAreClearedOnEveryPath();
};

void StripConnectionStepTest::confirmWhenAlreadyOnTheStrip() {
    WizardFixture world;
    world.wifi.setJoined(WizardFixture::stripSsid);
    auto state = world.makeState();

    runTask(state->_confirmStrip());

    QCOMPARE(state->step(), 2);
    QCOMPARE(state->stripSsid(), WizardFixture::stripSsid);
    // The whole list is compared, so an extra log line fails the test. That works because the time
    // in brackets comes from the fixture's clock and not from the real one.
    QCOMPARE(state->logs(), QStringList{u"[09:05:07] متصل بشبكة المشترك: "_s + fsi(u"MERAK_TAP_1A2B3C"_s)});
    QCOMPARE(world.messages(), QStringList{confirmed});
    // No scan and no join when the PC is there already.
    QCOMPARE(world.invocationsStartingWith({u"wlan"_s, u"connect"_s}), 0);
    // Commands are counted by their leading arguments, so a count of 0 covers "wlan show networks"
    // with whatever options follow it.
    QCOMPARE(world.invocationsStartingWith({u"wlan"_s, u"show"_s, u"networks"_s}), 0);
}

void StripConnectionStepTest::confirmWhenOnlyThePortAnswers() {
    WizardFixture world;
    // The PC has joined no network here; an answering strip port is the sole sign that the strip
    // is reachable.
    world.stripPortAlwaysOpen = true;
    auto state = world.makeState();
    // The port opens while the event loop runs. Confirming before that would find neither a
    // network name nor an open port and would test another path.
    QTRY_VERIFY(world.stripPort.isOpen());

    runTask(state->_confirmStrip());

    QCOMPARE(state->step(), 2);
    // The step is passed although no name is known. The name stays empty, and the log line below
    // ends right after its colon.
    QCOMPARE(state->stripSsid(), QString());
    QCOMPARE(logText(*state), u"[09:05:07] متصل بشبكة المشترك: "_s);
    QCOMPARE(world.messages(), QStringList{confirmed});
}

void StripConnectionStepTest::confirmJoinsTheSecondStripWhenTheFirstFails() {
    WizardFixture world;
    // First in the scan, a strip network that asks for a key: the open strip profile cannot join it.
    world.wifi.set(u"networks"_s, QJsonArray());
    world.wifi.addNetwork(u"MERAK_TAP_0000AA"_s, u"NotOpen2024"_s, {1});
    world.wifi.addNetwork(WizardFixture::stripSsid, QString(), {11});
    // The fixture accepts wrong keys by default, and such a join just never completes. Here the
    // connect command itself has to fail, because the test looks for the "command failed" log line
    // before the second network is tried.
    world.wifi.setWrongKeyAccepted(false);
    auto state = world.makeState();

    runTask(state->_confirmStrip());

    QCOMPARE(state->step(), 2);
    QCOMPARE(state->stripSsid(), WizardFixture::stripSsid);
    QCOMPARE(world.messages(), QStringList{confirmed});
    const QString log = logText(*state);
    QVERIFY(log.contains(u"البحث عن شبكة المشترك للاتصال التلقائي..."_s));
    QVERIFY(log.contains(u"إضافة ملف اتصال مؤقت لشبكة "_s + fsi(u"MERAK_TAP_0000AA"_s) + u"..."_s));
    QVERIFY(log.contains(u"فشل أمر الاتصال: "_s));
    QVERIFY(log.contains(u"جارِ الاتصال بـ "_s + fsi(u"MERAK_TAP_1A2B3C"_s) + u"..."_s));
    // contains() says nothing about position, but endsWith() does: the successful join must be the
    // very last line, so nothing may be logged after it.
    QVERIFY(log.endsWith(u"[09:05:07] تم الاتصال بشبكة المشترك: "_s + fsi(u"MERAK_TAP_1A2B3C"_s)));
}

void StripConnectionStepTest::confirmNamesTheFirstStripWhenNoneJoins() {
    WizardFixture world;
    world.wifi.addNetwork(u"MERAK_TAP_0000AA"_s, QString(), {1});
    world.wifi.addNetwork(u"MERAK_TAP_0000BB"_s, QString(), {1});
    // Two networks are added to the fixture's own strip, so there are three candidates, and this
    // makes connect fail whichever one is tried.
    world.wifi.failCommand(u"connect"_s,
                           u"The network specified by profile \"X\" is not available to connect."_s);
    auto state = world.makeState();

    runTask(state->_confirmStrip());

    QCOMPARE(state->step(), 1);
    // The scan lists MERAK_TAP_1A2B3C first (the fixture's strip), then the others.
    QCOMPARE(world.messages(),
             QStringList{u"error: تعذّر الاتصال تلقائيًا — اتصل يدويًا بشبكة "_s + fsi(u"MERAK_TAP_1A2B3C"_s) +
                         u" من إعدادات الواي فاي ثم اضغط تأكيد مجددًا."_s});
    // Compared with retries, because the settings page may be recorded only after the confirm task
    // has ended.
    QTRY_COMPARE(world.openedPages(), QStringList{wifiSettingsPage});
}

void StripConnectionStepTest::confirmWithoutStripsInRange() {
    WizardFixture world;
    // Empties the scan completely, including the strip the fixture's constructor put there.
    world.wifi.set(u"networks"_s, QJsonArray());
    auto state = world.makeState();

    runTask(state->_confirmStrip());

    // The fixed name pattern is expected inside lri(), whereas names of actual networks in this
    // file are expected inside fsi(). Swapping the two changes the invisible characters and fails
    // the comparison.
    QCOMPARE(world.messages(),
             QStringList{u"error: لم يتم العثور على شبكة المشترك. تأكد أنه في وضع الإقران ثم اتصل بشبكة "_s +
                         lri(u"MERAK_TAP_*"_s) + u" يدويًا من إعدادات الواي فاي واضغط تأكيد مجددًا."_s});
    QTRY_COMPARE(world.openedPages(), QStringList{wifiSettingsPage});
    QCOMPARE(state->step(), 1);
}

// One row for each reason the check before the scan can refuse. The fake adapter, the location
// permission and a forced failure of "show interfaces" are set separately, so a row can isolate
// one cause.
void StripConnectionStepTest::confirmRefusedByTheWifiCheck_data() {
    QTest::addColumn<bool>("adapter");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("failure"); // what "show interfaces" prints instead, exit code 1
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("pages");

    QTest::newRow("no adapter")
        << false << u"granted"_s << QString()
        << u"error: لا يوجد محول واي فاي في هذا الكمبيوتر — استخدم لاب توب به واي فاي"_s << QStringList();
    QTest::newRow("location refused") << true << u"refused"_s << QString()
                                      << u"error: "_s + lri(u"Windows"_s) +
                                             u" يمنع قراءة شبكات الواي فاي قبل تفعيل \"خدمات "
                                             u"الموقع\" — فعّلها من النافذة التي ستفتح "
                                             u"الآن ثم أعد المحاولة."_s
                                      << QStringList{u"ms-settings:privacy-location"_s};
    // Expects the same message and page as the row above although the command reports success, so
    // the refusal cannot be recognised by the exit code alone.
    QTest::newRow("location refused with exit code 0")
        << true << u"refusedExitZero"_s << QString()
        << u"error: "_s + lri(u"Windows"_s) +
               u" يمنع قراءة شبكات الواي فاي قبل تفعيل \"خدمات الموقع\" — فعّلها من النافذة التي "
               u"ستفتح "
               u"الآن ثم أعد المحاولة."_s
        << QStringList{u"ms-settings:privacy-location"_s};
    // Adapter and permission are fine here, so the failure falls through to the general hint, and
    // no settings page is opened for it.
    QTest::newRow("service not running")
        << true << u"granted"_s << u"The Wireless AutoConfig Service (wlansvc) is not running."_s
        << u"error: تأكد أن الواي فاي مفعّل على هذا الكمبيوتر"_s << QStringList();
}

void StripConnectionStepTest::confirmRefusedByTheWifiCheck() {
    QFETCH(bool, adapter);
    QFETCH(QString, location);
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QFETCH(QStringList, pages);

    WizardFixture world;
    world.wifi.setAdapter(adapter);
    world.wifi.setLocation(location);
    // An empty text means "no forced failure": the simulated command then answers from the adapter
    // and location settings above.
    if (!failure.isEmpty())
        world.wifi.failCommand(u"show interfaces"_s, failure);
    auto state = world.makeState();

    runTask(state->_confirmStrip());

    QCOMPARE(world.messages(), QStringList{message});
    QTRY_COMPARE(world.openedPages(), pages);
    QCOMPARE(state->step(), 1);
    // The refusal comes before the first log line of the scan, so it shows up as a message and
    // leaves the log empty.
    QVERIFY(state->logs().isEmpty());
}

// Confirming sets the step to 2 even when it was further on: it goes from 4 back to 2, not to the
// higher of the two. The strip found by the earlier search stays selected.
void StripConnectionStepTest::repeatedConfirmLowersTheStepToTwo() {
    WizardFixture world;
    auto state = world.confirmedState();
    runTask(state->_search());
    QCOMPARE(state->step(), 4);

    runTask(state->_confirmStrip());
    QCOMPARE(state->step(), 2);
    QCOMPARE(state->selectedStrip(), std::optional(StripNetwork{WizardFixture::stripSsid}));
}

// The name remembered from step 1 is what lets the search reconnect without the user. Compare
// searchWithoutStripNetworkOrName(), where no name was confirmed and no join is tried.
void StripConnectionStepTest::searchRejoinsTheConfirmedStrip() {
    WizardFixture world;
    auto state = world.confirmedState();
    world.wifi.setJoined(QString());
    // The port closes a little after the network is left. If the search started while it was still
    // open, it could succeed without rejoining, and the test would show nothing.
    QTRY_VERIFY(!world.stripPort.isOpen());

    runTask(state->_search());

    QCOMPARE(world.wifi.joined(), WizardFixture::stripSsid);
    QCOMPARE(state->strips(), QStringList{WizardFixture::stripSsid});
    QCOMPARE(state->selectedStripText(), WizardFixture::stripSsid);
    QCOMPARE(state->step(), 4);
    // The leading bracket ties the text to the end of the time stamp, so the message must be the
    // entire rest of the line.
    QVERIFY(state->logs().last().endsWith(u"] تم العثور على المشترك: "_s + fsi(u"MERAK_TAP_1A2B3C"_s)));
    // The fixture has recorded messages since the state was made, so the one from confirmedState()
    // is still in the list.
    QCOMPARE(world.messages(), QStringList{confirmed}); // none for the search itself

    // Searching again from step 4 has to leave the step there.
    runTask(state->_search());
    QCOMPARE(state->step(), 4);
}

// With the port answering but no matching network name and none confirmed, the search still
// succeeds and lists the name pattern in place of a real name.
void StripConnectionStepTest::searchFallsBackToTheWildcardName() {
    WizardFixture world;
    world.wifi.setJoined(u"merak_tap_1a2b3c"_s); // another network: the prefix is case-sensitive
    world.stripPortAlwaysOpen = true;
    auto state = world.makeState();
    QTRY_VERIFY(world.stripPort.isOpen());

    runTask(state->_search());

    QCOMPARE(state->strips(), QStringList{u"MERAK_TAP_*"_s});
    QCOMPARE(state->selectedStripText(), u"MERAK_TAP_*"_s);
    QCOMPARE(state->step(), 4);
}

void StripConnectionStepTest::searchWithoutStripNetworkOrName() {
    WizardFixture world;
    auto state = world.makeState();

    runTask(state->_search());

    QCOMPARE(world.messages(),
             QStringList{
                 u"error: الكمبيوتر ليس متصلًا بشبكة المشترك — أعد الاتصال بها من إعدادات الواي فاي ثم حاول "
                 u"مجددًا."_s});
    QTRY_COMPARE(world.openedPages(), QStringList{wifiSettingsPage});
    // The strip is in range, since the fixture adds it, yet the search does not join it: scanning
    // and choosing a strip belongs to the confirm step.
    QCOMPARE(world.invocationsStartingWith({u"wlan"_s, u"connect"_s}), 0);
    QVERIFY(state->strips().isEmpty());
    QVERIFY(!state->hasSelectedStrip());
    QCOMPARE(state->step(), 1);
}

void StripConnectionStepTest::busyFlagsAreClearedOnEveryPath() {
    WizardFixture world;
    world.wifi.setAdapter(false);
    auto state = world.makeState();
    // Both spies have to exist before the actions run, or the change to busy would be missed.
    QSignalSpy confirming(state.get(), &ProvisionPageState::confirmingChanged);
    QSignalSpy searching(state.get(), &ProvisionPageState::searchingChanged);

    runTask(state->_confirmStrip());
    runTask(state->_search());

    // Two signals per action: one when it becomes busy, one when it stops. Without an adapter both
    // actions end early, which is where a flag would most easily be left set.
    QCOMPARE(confirming.size(), 2);
    QCOMPARE(searching.size(), 2);
    QVERIFY(!state->confirming());
    QVERIFY(!state->searching());
}

QTEST_MAIN(StripConnectionStepTest)
#include "tst_strip_connection_step.moc"
