// A whole provisioning worked through the screens of the application that the
// real ravlo.exe shows, from inside its process (see driven_entry.cpp). The
// application runs against a simulated world on loopback, with the Windows
// netsh simulator as the Wi-Fi; RAVLO_DEMO_WORLD names the world's description,
// its paths written for Windows (scripts/test-windows starts the world and
// writes it).
//
// The screens are worked through their fields and buttons, found by name, as
// a technician would, and everything is reached through Qt's object model:
// names, properties and the items on screen.
#include "provisioning_check.h"

#include "click_in_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <windows.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The demo runs with the product's own waits: joining and leaving networks,
// the strip's pause before it tries the router, the cloud's polling
// (milliseconds, for each step).
constexpr int waitLimit = 90'000;

// What the world says of itself: whom to sign in as, what to type.
struct WorldFacts {
    QString email;
    QString password;
    QString routerSsid;
    QString routerPassphrase;
    QString stripSsid;
    QString wifiStatePath;
    QString journalPath;
};

std::optional<WorldFacts> readWorld(QString &error) {
    const QString path = qEnvironmentVariable("RAVLO_DEMO_WORLD");
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        error = u"RAVLO_DEMO_WORLD does not name a readable world description: "_s + path;
        return std::nullopt;
    }
    const QJsonObject world = QJsonDocument::fromJson(file.readAll()).object();
    const auto text = [&world](const char *part, const char *key) {
        return world.value(QLatin1String(part)).toObject().value(QLatin1String(key)).toString();
    };
    WorldFacts facts{text("account", "email"),
                     text("account", "password"),
                     text("router", "ssid"),
                     text("router", "passphrase"),
                     text("strip", "ssid"),
                     text("wifi", "statePath"),
                     QFileInfo(path).absoluteDir().filePath(u"journal.jsonl"_s)};
    if (facts.email.isEmpty() || facts.routerSsid.isEmpty() || facts.stripSsid.isEmpty() ||
        facts.wifiStatePath.isEmpty()) {
        error = path + u": not a world description"_s;
        return std::nullopt;
    }
    return facts;
}

QJsonObject wifiWorld(const WorldFacts &facts) {
    QFile file(facts.wifiStatePath);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QString joinedNetwork(const WorldFacts &facts) {
    return wifiWorld(facts).value(u"joined"_s).toString(u"<unreadable>"_s);
}

QStringList profileNames(const WorldFacts &facts) {
    QStringList names;
    for (const QJsonValue &profile : wifiWorld(facts).value(u"profiles"_s).toArray())
        names.append(profile.toObject().value(u"name"_s).toString());
    return names;
}

QStringList filesIn(const QString &directory) {
    return QDir(directory).entryList(QDir::Files | QDir::Hidden);
}

QQuickWindow *applicationWindow() {
    for (QWindow *window : QGuiApplication::allWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            return quick;
    }
    return nullptr;
}

// The top-level window the host put the view in.
HWND hostWindowOf(QQuickWindow *view) {
    return view && view->handle() ? GetAncestor(reinterpret_cast<HWND>(view->winId()), GA_ROOT) : nullptr;
}

// The application's window as a technician meets it.
class Screen {
public:
    explicit Screen(QQuickWindow *window)
        : m_window(window) {}

    QQuickItem *find(const QString &name, QObject *within = nullptr) const {
        return (within ? within : static_cast<QObject *>(m_window))->findChild<QQuickItem *>(name);
    }

    bool shows(const QString &name) const {
        QQuickItem *item = find(name);
        return item && item->isVisible();
    }

    // Waits until the named control can be pressed, then presses it.
    bool press(const QString &name) const {
        QQuickItem *control = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    control = find(name);
                    return control && control->isVisible() && control->isEnabled();
                },
                waitLimit))
            return false;
        return click(control);
    }

    // Replaces what the named field holds with the text, typed key by key.
    bool typeInto(const QString &fieldName, const QString &text) const {
        QQuickItem *field = find(fieldName);
        QQuickItem *input = field ? find(u"input"_s, field) : nullptr;
        if (!input || !click(input))
            return false;
        QTest::keyClick(m_window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m_window, Qt::Key_Delete);
        for (const QChar character : text)
            QTest::keyClick(m_window, character.toLatin1());
        return input->property("text").toString() == text;
    }

private:
    bool click(QQuickItem *item) const { return clickInView(m_window, item); }

    QQuickWindow *m_window;
};

// The families of every font the process registered itself, by id (ids are
// handed out from 0; the application registers a handful at most).
QStringList applicationFontFamilies() {
    QStringList families;
    for (int id = 0; id < 64; ++id)
        families += QFontDatabase::applicationFontFamilies(id);
    return families;
}

// Where RAVLO_DRIVE_SHOTS names a folder, the screen as drawn goes there.
void saveShot(QQuickWindow *view, const QString &name) {
    const QString folder = qEnvironmentVariable("RAVLO_DRIVE_SHOTS");
    if (!folder.isEmpty() && !view->grabWindow().save(QDir(folder).filePath(name)))
        qWarning().noquote() << "could not save" << name << "in" << folder;
}

} // namespace

// Keys pressed on the keyboard as soon as the window is there, without a
// click, reach the e-mail field: through Windows' own input, to the window
// that has the keyboard focus, and from there to Qt.
void ProvisioningCheck::keysTypedRightAfterTheWindowShowsFillTheEmailField() {
    QQuickWindow *view = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((view = applicationWindow()) && IsWindowVisible(hostWindowOf(view)), waitLimit);
    const HWND viewWindow = reinterpret_cast<HWND>(view->winId());
    QTRY_COMPARE(GetFocus(), viewWindow);
    QQuickTest::qWaitForPolish(view);
    saveShot(view, u"windows-sign-in.png"_s);

    const QString typed = u"tech@"_s;
    std::vector<INPUT> keys;
    for (const QChar character : typed) {
        for (const DWORD direction : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT key{};
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = character.unicode();
            key.ki.dwFlags = KEYEVENTF_UNICODE | direction;
            keys.push_back(key);
        }
    }
    QCOMPARE(SendInput(UINT(keys.size()), keys.data(), sizeof(INPUT)), UINT(keys.size()));
    QQuickItem *emailField = view->findChild<QQuickItem *>(u"emailField"_s);
    QVERIFY(emailField);
    QTRY_COMPARE(emailField->property("text").toString(), typed);
}

// Windows tells every window when fonts are installed or removed; the program
// reads the installed fonts again and keeps its own, the icon font among them.
void ProvisioningCheck::aFontChangeKeepsTheApplicationsFonts() {
    QQuickWindow *view = applicationWindow();
    QVERIFY(view);
    const QStringList before = applicationFontFamilies();
    QVERIFY2(before.contains(u"Material Icons"_s), qPrintable(before.join(u", "_s)));
    SendMessageW(hostWindowOf(view), WM_FONTCHANGE, 0, 0);
    QCOMPARE(applicationFontFamilies(), before);
    QVERIFY(QFontDatabase::families().contains(u"Material Icons"_s));
}

void ProvisioningCheck::aStripIsProvisionedThroughTheScreens() {
    QString error;
    const std::optional<WorldFacts> world = readWorld(error);
    QVERIFY2(world, qPrintable(error));
    // The PC starts on its usual network, where it must end.
    const QString homeNetwork = joinedNetwork(*world);
    QVERIFY(homeNetwork != world->stripSsid && homeNetwork != world->routerSsid);
    const QString temporaryDirectory = QDir::tempPath();
    const QStringList temporaryFilesBefore = filesIn(temporaryDirectory);

    // The program shows its window once the sign-in screen is drawn.
    QQuickWindow *view = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((view = applicationWindow()) && IsWindowVisible(hostWindowOf(view)), waitLimit);
    QVERIFY(IsChild(hostWindowOf(view), reinterpret_cast<HWND>(view->winId())));
    const Screen screen(view);

    // Signing in.
    QVERIFY(screen.typeInto(u"emailField"_s, world->email));
    QVERIFY(screen.typeInto(u"passwordField"_s, world->password));
    QVERIFY(screen.press(u"submitButton"_s));
    QQuickItem *pages = screen.find(u"pageStack"_s);
    QVERIFY(pages);
    QTRY_VERIFY_WITH_TIMEOUT(pages->property("depth").toInt() == 2 && !pages->property("busy").toBool(),
                             waitLimit);
    auto *page = pages->property("currentItem").value<QQuickItem *>();
    QVERIFY(page);
    QCOMPARE(page->objectName(), u"provisionPage"_s);
    QObject *state = page->findChild<QObject *>(u"provisionState"_s);
    QVERIFY(state);

    // Step 1: the strip's access point is found and joined.
    QVERIFY(screen.press(u"confirmStripButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(state->property("step").toInt() == 2 && !state->property("confirming").toBool(),
                             waitLimit);
    QCOMPARE(joinedNetwork(*world), world->stripSsid);

    // Step 2: the router, proved by joining it for a moment.
    QVERIFY(screen.typeInto(u"routerSsidField"_s, world->routerSsid));
    QVERIFY(screen.typeInto(u"routerPasswordField"_s, world->routerPassphrase));
    QVERIFY(screen.press(u"verifyRouterButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(state->property("routerOk").toBool() && !state->property("verifying").toBool(),
                             waitLimit);
    QCOMPARE(joinedNetwork(*world), world->stripSsid);

    // Step 3: the strip is found.
    QVERIFY(screen.press(u"searchButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(state->property("step").toInt() == 4 && !state->property("searching").toBool(),
                             waitLimit);
    QCOMPARE(state->property("selectedStrip").toString(), world->stripSsid);

    // Step 4: the settings go to the strip and the cloud is polled, under the
    // countdown, until the strip is claimed.
    QSignalSpy countdown(state, SIGNAL(secondsLeftChanged()));
    QVERIFY(screen.press(u"linkButton"_s));
    QTRY_VERIFY_WITH_TIMEOUT(screen.shows(u"doneView"_s), waitLimit);
    QVERIFY(screen.shows(u"nextStripButton"_s));
    QVERIFY(!countdown.isEmpty());
    const int secondsLeft = state->property("secondsLeft").toInt();
    QVERIFY2(secondsLeft > 0 && secondsLeft < 60, qPrintable(QString::number(secondsLeft)));
    QVERIFY(!state->property("linkTimedOut").toBool());
    saveShot(view, u"windows-done.png"_s);

    // The PC is back on its usual network; only the strip's profile stays.
    QTRY_COMPARE_WITH_TIMEOUT(joinedNetwork(*world), homeNetwork, waitLimit);
    QCOMPARE(profileNames(*world), QStringList{world->stripSsid});

    // The provisioning is in the journal, without the router's password.
    QFile journal(world->journalPath);
    QVERIFY2(journal.open(QIODevice::ReadOnly), qPrintable(world->journalPath));
    const QByteArray entries = journal.readAll();
    QVERIFY(entries.contains(world->stripSsid.toUtf8()));
    QVERIFY(entries.contains("\"outcome\":\"linked\""));
    QVERIFY(!entries.contains(world->routerPassphrase.toUtf8()));
    QVERIFY(!state->property("logText").toString().contains(world->routerPassphrase));

    // No profile document (it holds the router's password) is left in the
    // temporary folder.
    QCOMPARE(filesIn(temporaryDirectory), temporaryFilesBefore);
}

void ProvisioningCheck::closeTheProgramsWindow() {
    if (const HWND window = hostWindowOf(applicationWindow()))
        PostMessageW(window, WM_CLOSE, 0, 0);
}
