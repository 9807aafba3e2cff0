#include "provision_shots.h"

#include "demo_world.h"
#include "journal/provision_journal.h"
#include "login/login_page_state.h"
#include "provision/provision_page_state.h"
#include "screenshot_window.h"
#include "simulated_world.h"
#include "ui/message_bar_queue.h"
#include "wifi/strip_constants.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>

using namespace std::chrono_literals;

namespace {

// The app pointed at the world, with its waits shortened so a run takes seconds.
void useWorld(const SimulatedWorld &world) {
    const WorldDescription description = world.description();
    ProvisionDependencies &defaults = ProvisionDependencies::appDefaults();
    defaults.wifi.netshProgram = description.netshProgram;
    defaults.wifi.commandProgram = QStringLiteral("true");
    defaults.wifi.stripProbe = TcpEndpoint{description.stripSetupHost, description.stripSetupPort, 500ms};
    defaults.wifi.internetProbe =
        TcpEndpoint{description.internetProbeHost, description.internetProbePort, 500ms};
    defaults.wifi.joinCheckInterval = 50ms;
    defaults.strip.stripAddress = description.stripSetupHost;
    defaults.strip.stripPort = description.stripSetupPort;
    defaults.strip.cloudServerIpv4 = QStringLiteral("192.0.2.10");
    defaults.timings.ssidRefresh = 100ms;
    defaults.timings.countdownTick = 50ms;
    defaults.timings.claimPause = 150ms;
    // At the countdown's scale, 50 ms for a second.
    defaults.timings.ownNetworkWait = 400ms;
    defaults.timings.ownNetworkCheckPause = 50ms;
    // Pictures that do not change from run to run: the journal's clock moves
    // on by the same step at every reading.
    defaults.clock = [] { return QTime(9, 5, 7); };
    defaults.now = [reading = 0]() mutable {
        return QDateTime(QDate(2024, 5, 1), QTime(9, 5, 7)).addSecs(23 * reading++);
    };
    defaults.journalPath = QDir(world.directory()).filePath(QStringLiteral("journal.jsonl"));
}

// A floating message half faded in or out makes a muddled picture.
void settleMessageBars(QQuickWindow &window) {
    // The result is ignored on purpose of the picture: a bar that keeps fading costs the default
    // ten seconds at most, and the shot is still taken.
    settleUntil([&] {
        for (QObject *bar : window.findChildren<QObject *>(QStringLiteral("messageBar"))) {
            const qreal opacity = bar->property("opacity").toReal();
            // A hidden bar, or one at exactly 0 or 1, counts as settled.
            if (bar->property("visible").toBool() && opacity > 0 && opacity < 1)
                return false;
        }
        return true;
    });
}

// The floating messages still to come, each dismissed in turn until none is
// left and the bar has gone: how many a run still has queued depends on how
// long its steps took.
bool clearMessageBars(QQuickWindow &window) {
    return settleUntil([&] {
        bool clear = true;
        for (QObject *bar : window.findChildren<QObject *>(QStringLiteral("messageBar"))) {
            auto *queue = bar->property("queue").value<MessageBarQueue *>();
            if (queue && queue->showing())
                queue->dismiss();
            if ((queue && (queue->showing() || queue->waiting() > 0)) ||
                (bar->property("visible").toBool() && bar->property("opacity").toReal() > 0))
                clear = false;
        }
        return clear;
    });
}

bool shootSteady(QQuickWindow &window, const QDir &directory, const QString &name) {
    // The fixed wait gives a message the time to appear before its fade is checked. shoot() is
    // then told not to settle again, as a bar could start fading during that second wait.
    settle();
    settleMessageBars(window);
    return shoot(window, directory, name, false);
}

// Returns false in every case, so that a caller can report and leave in one statement.
bool fail(const char *what) {
    std::fprintf(stderr, "provisioning screenshots: %s\n", what);
    return false;
}

// Earlier strips of the same visit, so the history shows each outcome.
bool seedJournal(const QString &path) {
    struct Earlier {
        int hour, minute, seconds;
        const char *serial;
        ProvisionOutcome outcome;
        const char *failure;
    };
    const Earlier earlier[] = {
        {8, 12, 131, "0A1B2C", ProvisionOutcome::linked, ""},
        {8, 31, 214, "0D4E5F", ProvisionOutcome::failed, "هذا المشترك مرتبط بحساب آخر بالفعل"},
        {8, 47, 98, "3C4D5E", ProvisionOutcome::linked, ""},
        // Online only after its countdown: claimed later from the history.
        {8, 58, 74, "6F7A8B", ProvisionOutcome::timedOut, ""},
    };
    const ProvisionJournal journal(path);
    for (const Earlier &strip : earlier) {
        JournalEntry entry;
        entry.id = QStringLiteral("00000000-0000-4000-8000-") +
                   QString::fromLatin1(strip.serial).rightJustified(12, u'0');
        entry.started = QDateTime(QDate(2024, 5, 1), QTime(strip.hour, strip.minute));
        entry.ended = entry.started.addSecs(strip.seconds);
        entry.accountEmail = DemoWorld::accountEmail();
        entry.stripSerial = QString::fromLatin1(strip.serial);
        entry.stripSsid = stripSsidPrefix + entry.stripSerial;
        entry.routerSsid = DemoWorld::routerSsid();
        entry.outcome = strip.outcome;
        entry.failure = QString::fromUtf8(strip.failure);
        QString error;
        if (!journal.append(entry, error))
            return false;
    }
    return true;
}

// Presses a button of the screen as a click would.
bool press(QQuickWindow &window, const char *name) {
    QObject *button = window.findChild<QObject *>(QString::fromLatin1(name));
    // Invoking the signal by name runs its handlers without a pointer event, so the button need
    // not be scrolled into view. The result is false when the button or the signal does not exist.
    return button && QMetaObject::invokeMethod(button, "clicked");
}

bool shootHistory(QQuickWindow &window, const QDir &directory) {
    window.resize(760, 1100);
    if (!press(window, "historyButton"))
        return fail("no history button");
    if (!settleUntil([&] { return window.findChild<QObject *>(QStringLiteral("journalHistoryPage")); }))
        return fail("the history did not open");
    bool written = shootSteady(window, directory, QStringLiteral("history.png"));

    if (!press(window, "exportCsvButton"))
        return fail("no export button");
    QObject *dialog = window.findChild<QObject *>(QStringLiteral("exportDialog"));
    if (!dialog || !settleUntil([&] { return dialog->property("opened").toBool(); }))
        return fail("the export dialog did not open");
    // The proposal names this machine's Documents folder; the picture shows a Windows one.
    if (QObject *field = dialog->findChild<QObject *>(QStringLiteral("savePathField")))
        field->setProperty("text",
                           QStringLiteral("C:\\Users\\tech\\Documents\\ravlo-journal-20240501-0912.csv"));
    written = shootSteady(window, directory, QStringLiteral("history_export.png")) && written;

    // A folder that does not exist: the dialog stays, with the path and why.
    QObject *field = dialog->findChild<QObject *>(QStringLiteral("savePathField"));
    if (!field)
        return fail("no path field");
    field->setProperty("text",
                       QStringLiteral("C:/Users/tech/Documents/Reports/ravlo-journal-20240501-0912.csv"));
    QMetaObject::invokeMethod(dialog, "save");
    if (!settleUntil([&] { return !dialog->property("failure").toString().isEmpty(); }))
        return fail("the failed export was not told");
    written = shootSteady(window, directory, QStringLiteral("history_export_failed.png")) && written;
    return written;
}

} // namespace

bool shootProvisioning(QQuickWindow &window, LoginPageState &login, const QDir &directory) {
    SimulatedWorld::Options options = SimulatedWorld::demoOptions();
    options.onlineDelay = 200ms;
    options.pollInterval = 20ms;
    // Well inside the app's wait for a network of the PC's own.
    options.homeRejoinDelay = 150ms;
    SimulatedWorld world(options);
    QString error;
    if (!world.start(error))
        return fail(qPrintable(error));
    world.exportEnvironment();
    useWorld(world);
    if (!seedJournal(ProvisionDependencies::appDefaults().journalPath))
        return fail("the journal could not be written");

    login.setCloudBaseUrl(QUrl(world.cloud().baseUrl()));
    login.setEmail(DemoWorld::accountEmail());
    login.setPassword(DemoWorld::accountPassword());
    login.submit();
    ProvisionPageState *state = nullptr;
    if (!settleUntil([&] {
            return (state = window.findChild<ProvisionPageState *>(QStringLiteral("provisionState")));
        }))
        return fail("the provisioning screen did not open");
    // Signed in on the usual network; the pictures start on the strip's.
    if (!world.editWifi([](World &wifi) { wifi.joined = DemoWorld::stripSsid(); }, error))
        return fail(qPrintable(error));

    // Tall enough for the whole wizard.
    window.resize(760, 1560);
    if (!settleUntil([&] { return state->currentSsid() == DemoWorld::stripSsid(); }))
        return fail("the strip network was not read");
    bool written = shootSteady(window, directory, QStringLiteral("provision_start.png"));

    state->confirmStrip();
    if (!settleUntil([&] { return state->step() == 2 && !state->confirming(); }))
        return fail("the strip network was not confirmed");
    // The networks in range, as the picker lists them.
    auto *picker = window.findChild<QObject *>(QStringLiteral("networkPicker"));
    if (!picker || !QMetaObject::invokeMethod(picker, "open"))
        return fail("the network picker is missing");
    if (!settleUntil([&] { return state->networks()->loaded() && !state->networks()->loading(); }))
        return fail("the networks in range were not read");
    written = shootSteady(window, directory, QStringLiteral("provision_network_picker.png")) && written;
    QMetaObject::invokeMethod(picker, "close");

    // A pass phrase typed with Arabic-Indic digits: the screen offers to convert them.
    state->setRouterSsid(DemoWorld::routerSsid());
    QString arabicDigits = DemoWorld::routerPassphrase();
    for (QChar &character : arabicDigits) {
        if (character.isDigit())
            character = QChar(0x0660 + character.digitValue());
    }
    state->setRouterPassword(arabicDigits);
    state->verifyRouter();
    if (!settleUntil([&] { return state->warnDialog()->isOpen(); }))
        return fail("the pass phrase was not questioned");
    written = shootSteady(window, directory, QStringLiteral("provision_router_warning.png")) && written;
    state->warnDialog()->confirm();
    if (!settleUntil([&] {
            return state->routerOk() && !state->verifying() && state->currentSsid() == DemoWorld::stripSsid();
        }))
        return fail("the router was not verified");
    written = shootSteady(window, directory, QStringLiteral("provision_router_verified.png")) && written;

    // The smallest window the app allows: labels wrap inside their buttons.
    // Step 1's buttons in view, once the floating message has gone.
    window.resize(window.minimumSize());
    settleUntil([&] {
        const QObject *bar = window.findChild<QObject *>(QStringLiteral("messageBar"));
        return !bar || !bar->property("visible").toBool();
    });
    auto *body = window.findChild<QQuickItem *>(QStringLiteral("provisionBody"));
    auto *confirm = window.findChild<QQuickItem *>(QStringLiteral("confirmStripButton"));
    if (body && confirm) {
        settle();
        auto *content = body->property("contentItem").value<QQuickItem *>();
        const qreal bottom = confirm->mapToItem(content, QPointF(0, confirm->height())).y();
        body->setProperty("contentY", std::max(0.0, bottom + 24 - body->height()));
    }
    written = shootSteady(window, directory, QStringLiteral("provision_smallest_window.png")) && written;

    // The pointer resting on the history button at the window's edge: its hint inside the window.
    if (auto *history = window.findChild<QQuickItem *>(QStringLiteral("historyButton"))) {
        const QPointF centre = history->mapToScene(QPointF(history->width() / 2, history->height() / 2));
        QMouseEvent move(QEvent::MouseMove, centre, window.mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QGuiApplication::sendEvent(&window, &move);
        QObject *hint = window.findChild<QObject *>(QStringLiteral("historyButtonToolTip"));
        if (!hint || !settleUntil([&] { return hint->property("opened").toBool(); }))
            return fail("the history button's hint did not show");
        written = shootSteady(window, directory, QStringLiteral("provision_hint.png")) && written;
        QMouseEvent away(QEvent::MouseMove, QPointF(1, 1), window.mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(&window, &away);
    }
    window.resize(760, 1560);

    state->search();
    if (!settleUntil([&] { return state->step() == 4 && !state->searching(); }))
        return fail("the strip was not found");
    // The strip stays offline until it is unplugged and plugged in again.
    world.strip().setNeedsPowerCycle(true);
    state->link();
    // The linking views are short.
    window.resize(760, 900);
    if (!settleUntil([&] { return state->phase() == ProvisionPhase::linking && state->secondsLeft() <= 47; }))
        return fail("linking did not start");
    written = shoot(window, directory, QStringLiteral("provision_linking.png"), false) && written;

    if (!settleUntil([&] { return state->linkTimedOut(); }))
        return fail("the countdown did not run out");
    if (!clearMessageBars(window))
        return fail("the floating messages did not go");
    written = shootSteady(window, directory, QStringLiteral("provision_timed_out.png")) && written;

    // Tried again where the PC has no network with Internet of its own: the
    // field hotspot is off. The claims go through the customer's router.
    if (!world.editWifi(
            [](World &wifi) {
                wifi.networks.removeIf(
                    [](const Network &network) { return network.ssid == DemoWorld::fieldHotspotSsid(); });
                wifi.joined.clear();
            },
            error))
        return fail(qPrintable(error));
    state->retryLinking();
    if (!settleUntil(
            [&] { return state->claimNetwork().startsWith(QStringLiteral("الربط يتم عبر راوتر المشترك")); }))
        return fail("the claims did not go through the customer's router");
    // Shot at a given second of the countdown, which goes on meanwhile, so each render is the same.
    if (!settleUntil([&] { return state->secondsLeft() <= 40; }))
        return fail("the countdown stopped on the customer's router");
    written = shoot(window, directory, QStringLiteral("provision_linking_router.png"), false) && written;

    world.strip().powerCycle();
    if (!settleUntil([&] { return state->phase() == ProvisionPhase::done; }))
        return fail("the strip did not come online");
    written = shootSteady(window, directory, QStringLiteral("provision_done.png")) && written;
    return shootHistory(window, directory) && written;
}
