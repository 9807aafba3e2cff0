/*
 * Runs the app's root window against a simulated world and lets a test act as its user and look at
 * the results. The constructor saves the process-wide defaults; start() brings up the world, hands
 * its description to the app, shortens the time limits and creates the scene last. Sign-in and the
 * login accessors need that scene, so start() must have succeeded before them. Wi-Fi state, opened
 * pages and leftover files are read back from disk on request, while messages and world activity
 * are collected by signal. The destructor undoes the setup in an order that matters.
 */
#include "app_on_simulated_world.h"

#include "click_in_view.h"
#include "cloud/api_client_handle.h"
#include "demo_world_settings.h"
#include "provision/steps/provision_context.h"
#include "settings_page_recorder.h"
#include "ui/message_bar_queue.h"
#include "wifi/join_cleanups.h"
#include "world_file.h"

#include <QDir>
#include <QFile>
#include <QTime>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

SimulatedWorld::Options worldOptions(const std::function<void(SimulatedWorld::Options &)> &adjust) {
    SimulatedWorld::Options options = SimulatedWorld::demoOptions();
    // The suite runs once for each display language of netsh (see CMakeLists.txt).
    options.wifi.language = qEnvironmentVariable("RAVLO_E2E_NETSH_LANGUAGE", options.wifi.language);
    options.onlineDelay = 40ms;
    options.pollInterval = 20ms;
    // Some seconds of the countdown's scale.
    options.homeRejoinDelay = 50ms;
    // Runs after the scaled-down values are set, so a test can override them; an empty function
    // leaves them as they are.
    if (adjust)
        adjust(options);
    return options;
}

ProvisionTimings scaledDownTimings() {
    ProvisionTimings timings;
    timings.ssidRefresh = 100ms;
    // A countdown of 1.2 s: room for the claims on a loaded machine.
    timings.countdownTick = 20ms;
    timings.countdownSeconds = 60;
    timings.claimPause = 10ms;
    timings.claimAttempts = 20;
    // Longer than the world takes to bring the PC back to its usual network.
    timings.ownNetworkWait = 400ms;
    timings.ownNetworkCheckPause = 10ms;
    return timings;
}

} // namespace

// The defaults are copied here, before start() overwrites them, so the destructor has the
// untouched values to restore even when start() fails halfway.
AppOnSimulatedWorld::AppOnSimulatedWorld(const std::function<void(SimulatedWorld::Options &)> &adjustWorld)
    : world(worldOptions(adjustWorld))
    , m_savedLoginDefaults(LoginPageState::appDefaults())
    , m_savedProvisionDefaults(ProvisionDependencies::appDefaults()) {}

AppOnSimulatedWorld::~AppOnSimulatedWorld() {
    // A failed test gets the last 40 activity lines at most; with fewer recorded, the start index
    // is clamped to 0 and the whole list is printed.
    if (QTest::currentTestFailed())
        qInfo().noquote()
            << "what the world did last:\n" +
                   m_worldActivity.mid(std::max<qsizetype>(0, m_worldActivity.size() - 40)).join(u'\n');
    scene.reset();
    // What the screens started ends while the world still answers: a clean-up
    // between two of its netsh runs would otherwise run the next in the world
    // of the test that follows.
    if (!QTest::qWaitFor(
            [] {
                // Waiting keeps the event loop turning, which lets pending work finish. After 10 s
                // the teardown goes on with just a warning.
                return ProvisionContext::running() == 0 && JoinCleanups::idle() && !childProcessesRunning();
            },
            10'000))
        qWarning("app on simulated world: actions, joins or netsh runs still running when the world goes");
    // The defaults are shared by the whole process, so the next test would inherit the short
    // limits and the paths into this scratch directory.
    LoginPageState::appDefaults() = m_savedLoginDefaults;
    ProvisionDependencies::appDefaults() = m_savedProvisionDefaults;
    for (const auto &[name, value] : world.description().environment())
        qunsetenv(name.toLatin1().constData());
}

// A failing step fills in error and returns false at once. The scene pointer may then still be
// null, so a caller has to stop there.
bool AppOnSimulatedWorld::start(QString &error) {
    m_temporaryDirectory = m_scratch.filePath(u"tmp"_s);
    if (!m_scratch.isValid() || !QDir().mkpath(m_temporaryDirectory)) {
        error = u"no scratch directory"_s;
        return false;
    }
    // Connected before the world starts, so that activity during its start is recorded too.
    QObject::connect(&world, &SimulatedWorld::activity, &world, [this](const QString &line) {
        m_worldActivity.append(QTime::currentTime().toString(u"HH:mm:ss.zzz"_s) + u' ' + line);
    });
    if (!world.start(error))
        return false;
    const QString descriptionPath = world.writeDescription(error);
    if (descriptionPath.isEmpty())
        return false;
    // The description goes through its file and is read back with DemoWorldSettings, so writer and
    // reader are exercised together.
    const std::optional<DemoWorldSettings> settings = DemoWorldSettings::read(descriptionPath, error);
    if (!settings)
        return false;

    // Stands in for "cmd /c start "" <page>": notes the page it was asked to open.
    m_pagesRecord = m_scratch.filePath(u"pages.txt"_s);
    const QString opener = m_scratch.filePath(u"open-page.sh"_s);
    QFile script(opener);
    // The empty shell loop leaves the last argument in $last, so of a whole command line just the
    // page is appended, one per line.
    if (!script.open(QIODevice::WriteOnly) ||
        script.write("#!/bin/sh\nfor last; do :; done\nprintf '%s\\n' \"$last\" >> \"" +
                     QFile::encodeName(m_pagesRecord) + "\"\n") < 0) {
        error = u"the settings page recorder could not be written"_s;
        return false;
    }
    // Closing flushes the script and ends the write access, since Linux refuses to execute a file
    // that is still open for writing. The execute permission has to be added by hand.
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    settings->apply(opener);

    // Set after apply(), so these values have the last word, and before the scene exists, so its
    // screens are created with them in place.
    LoginPageState::appDefaults().timeLimit = 5s;
    ProvisionDependencies &defaults = ProvisionDependencies::appDefaults();
    defaults.wifi.joinCheckInterval = 5ms;
    defaults.wifi.temporaryDirectory = m_temporaryDirectory;
    defaults.wifi.stripProbe.timeLimit = 500ms;
    defaults.wifi.internetProbe.timeLimit = 500ms;
    defaults.strip.connectLimit = 1s;
    defaults.strip.replyLimit = 500ms;
    defaults.timings = scaledDownTimings();
    defaults.journalPath = journalPath();
    defaults.wifi.leftBehindRecordPath = leftBehindRecordPath();

    scene = std::make_unique<RootScene>();
    if (!scene->ready()) {
        error = u"the root window did not load"_s;
        return false;
    }
    return true;
}

QString AppOnSimulatedWorld::journalPath() const {
    return m_scratch.filePath(u"journal.jsonl"_s);
}

QString AppOnSimulatedWorld::leftBehindRecordPath() const {
    return m_scratch.filePath(u"left_behind.json"_s);
}

LoginPageState *AppOnSimulatedWorld::login() const {
    return scene->find<LoginPageState>(u"loginState"_s);
}

std::optional<QString> AppOnSimulatedWorld::accessToken() const {
    return login()->client()->client()->token();
}

// Signs in through the real controls and returns the page that opens, or nullptr after logging
// what the sign-in screen says.
QQuickItem *AppOnSimulatedWorld::signIn(const QString &email, const QString &password, bool createAccount) {
    // The click on the inner input gives it the focus; type() is not told a field, so the click
    // must come first.
    const auto typeInto = [this](const QString &fieldName, const QString &text) {
        clickInView(scene->window, scene->find(u"input"_s, scene->find(fieldName)));
        scene->type(text);
    };
    // The mode is switched before typing, as the confirmation field is used just for a new
    // account.
    if (createAccount)
        clickInView(scene->window, scene->find(u"modeSwitch"_s));
    typeInto(u"emailField"_s, email);
    typeInto(u"passwordField"_s, password);
    if (createAccount)
        typeInto(u"confirmField"_s, password);
    clickInView(scene->window, scene->find(u"submitButton"_s));

    // Depth 2 means a page lies on top of the sign-in screen; the stack must then also come to
    // rest before the page is used.
    if (!QTest::qWaitFor([this] { return scene->depth() == 2; }, 30'000) || !scene->waitForStackIdle()) {
        // Why not, for the failure's report: what the sign-in screen says and holds.
        const LoginPageState *state = login();
        qWarning().noquote() << "not signed in:" << state->error() << "| busy:" << state->busy()
                             << "| e-mail typed:" << state->email()
                             << "| e-mail error:" << state->emailError();
        return nullptr;
    }
    QQuickItem *page = scene->currentPage();
    if (page)
        watchMessages(page);
    return page;
}

// A page without a message queue is left alone. Messages are recorded from this call on, prefixed
// with "error: " or "success: ".
void AppOnSimulatedWorld::watchMessages(QQuickItem *page) {
    auto *messages = page->property("messages").value<MessageBarQueue *>();
    if (!messages)
        return;
    // Each message is seen briefly, so a run is not held up by the queue.
    messages->setDisplayTime(20);
    messages->setGapTime(5);
    QObject::connect(messages, &MessageBarQueue::currentChanged, messages, [this, messages] {
        // The signal may also report that no message is current, which showing() filters out.
        if (messages->showing())
            m_messagesShown.append((messages->error() ? u"error: "_s : u"success: "_s) + messages->text());
    });
}

std::optional<World> AppOnSimulatedWorld::wifi() const {
    QString error;
    std::optional<World> state = WorldFile::load(world.wifiStatePath(), error);
    if (!state)
        qWarning().noquote() << "Wi-Fi world:" << error;
    return state;
}

// An unreadable state gives an empty list, the same as a world without profiles; the warning
// logged by wifi() tells them apart.
QStringList AppOnSimulatedWorld::profileNames() const {
    QStringList names;
    if (const std::optional<World> state = wifi()) {
        for (const Profile &profile : state->profiles)
            names.append(profile.name);
    }
    return names;
}

QString AppOnSimulatedWorld::joinedSsid() const {
    const std::optional<World> state = wifi();
    // The marker keeps a failed read from looking like an empty name, that is, like a PC that has
    // joined nothing.
    return state ? state->joined : u"<unreadable>"_s;
}

QStringList AppOnSimulatedWorld::temporaryFilesLeft() const {
    return QDir(m_temporaryDirectory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

QStringList AppOnSimulatedWorld::settingsPagesOpened() const {
    QFile record(m_pagesRecord);
    // The script creates the record on its first run, so a file that cannot be opened is taken as
    // no pages opened.
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
