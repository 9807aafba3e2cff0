// The engine's view inside the Windows host's window, on Qt's real Windows
// platform: the view's own window exists before the host shows itself, which
// it does cloaked until the view has drawn its first frame there (or, without
// desktop composition, hidden until then), the keyboard focus reaches the view
// on every activation, a container that cannot be made gives no view, and
// closing never puts the view on the desktop.
//
// The cloaking is seen through the stand-in dwmapi.dll run beside this program
// (see tests/windows_host/support/dwm_attributes.h); with the system's own, the
// program runs on whatever road that system takes.
#include "dwm_attributes.h"
#include "host_window.h"

#include "ravlo_engine/engine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr Win32Window::Point origin{10, 10};
constexpr Win32Window::Size size{800, 500};

engine::EngineProject fakeApplication() {
    engine::EngineProject project;
    project.applicationLibrary = FAKE_APP_PATH;
    return project;
}

QQuickWindow *viewWindow() {
    for (QWindow *window : QGuiApplication::allWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            return quick;
    }
    return nullptr;
}

HWND nativeView(QQuickWindow *window) {
    return window && window->handle() ? reinterpret_cast<HWND>(window->winId()) : nullptr;
}

QList<QByteArray> recordedLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().split('\n');
}

bool recorded(const QString &path, const QByteArray &line) {
    return recordedLines(path).contains(line);
}

// Whether the dwmapi.dll this program runs with is the stand-in beside it.
bool dwmStandIn() {
    wchar_t path[MAX_PATH];
    const HMODULE dwm = GetModuleHandleW(L"dwmapi.dll");
    if (!dwm || !GetModuleFileNameW(dwm, path, MAX_PATH))
        return false;
    return QFileInfo(QString::fromWCharArray(path)).absolutePath() ==
           QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
}

// Shown and not cloaked: on the user's screen.
bool onScreen(HWND window) {
    return IsWindowVisible(window) && !dwm_attributes::cloaked(window);
}

// Thread hooks see every message a window of this thread is sent; the tests
// look at the moments the host window is shown and the view is reparented.
struct MessageWatch {
    static inline bool shown = false;
    static inline bool viewExistedWhenShown = false;
    static inline bool cloakedWhenShown = false;
    static inline HWND view = nullptr;
    static inline bool viewLooseAndVisible = false;

    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, watch, nullptr, GetCurrentThreadId());
    ~MessageWatch() { UnhookWindowsHookEx(hook); }

    // The host window is shown while it is being opened, before the test has
    // its handle; it is known by the class the host registers its windows under.
    static bool isHostWindow(HWND window) {
        wchar_t className[64];
        return GetClassNameW(window, className, 64) && lstrcmpW(className, L"RUNNER_WIN32_WINDOW") == 0;
    }

    static LRESULT CALLBACK watch(int code, WPARAM wparam, LPARAM lparam) {
        const auto *sent = reinterpret_cast<const CWPRETSTRUCT *>(lparam);
        if (code == HC_ACTION && sent->message == WM_SHOWWINDOW && sent->wParam && !shown &&
            isHostWindow(sent->hwnd)) {
            shown = true;
            const HWND existing = nativeView(viewWindow());
            viewExistedWhenShown = existing && IsChild(sent->hwnd, existing);
            cloakedWhenShown = dwm_attributes::cloaked(sent->hwnd);
        }
        // A visible view whose parent is the desktop is on the user's screen.
        if (code == HC_ACTION && view && sent->hwnd == view && IsWindowVisible(view) &&
            GetAncestor(view, GA_PARENT) == GetDesktopWindow())
            viewLooseAndVisible = true;
        return CallNextHookEx(nullptr, code, wparam, lparam);
    }
};

// Makes the creation of windows of one class fail, as a system out of
// resources would.
struct RefuseWindowClass {
    static inline const wchar_t *refused = nullptr;
    HHOOK hook;

    explicit RefuseWindowClass(const wchar_t *className) {
        refused = className;
        hook = SetWindowsHookExW(WH_CBT, refuse, nullptr, GetCurrentThreadId());
    }
    ~RefuseWindowClass() { UnhookWindowsHookEx(hook); }

    static LRESULT CALLBACK refuse(int code, WPARAM wparam, LPARAM lparam) {
        if (code == HCBT_CREATEWND) {
            const LPCWSTR name = reinterpret_cast<const CBT_CREATEWNDW *>(lparam)->lpcs->lpszClass;
            if (!IS_INTRESOURCE(name) && lstrcmpW(name, refused) == 0)
                return 1;
        }
        return CallNextHookEx(nullptr, code, wparam, lparam);
    }
};

void activate(HWND window) {
    SetForegroundWindow(window);
    SetActiveWindow(window);
}

} // namespace

class WindowsViewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theFirstFrameIsDrawnIntoTheViewBeforeTheWindowComesOnScreen_data();
    void theFirstFrameIsDrawnIntoTheViewBeforeTheWindowComesOnScreen();
    void theViewFillsTheClientAreaAtTheMonitorsScale();
    void theKeyboardFocusReachesTheViewOnEveryActivation();
    void aContainerThatCannotBeMadeGivesNoView();
    void closingNeverPutsTheViewOnTheDesktop();
    void closingIsTheApplicationsToDecide();

private:
    QTemporaryDir m_scratch;
    QString m_record;
};

void WindowsViewTest::init() {
    QVERIFY(m_scratch.isValid());
    m_record = m_scratch.filePath(u"record-%1.txt"_s.arg(QTest::currentTestFunction()));
    qputenv("RAVLO_FAKE_APP_RECORD", m_record.toUtf8());
    // The stand-in dwmapi.dll, where it runs, records its cloaking there too.
    SetEnvironmentVariableW(dwm_attributes::recordVariable,
                            reinterpret_cast<const wchar_t *>(m_record.utf16()));
    SetEnvironmentVariableW(dwm_attributes::refuseCloakVariable, nullptr);
    MessageWatch::shown = false;
    MessageWatch::view = nullptr;
    MessageWatch::viewLooseAndVisible = false;
}

void WindowsViewTest::cleanup() {
    SetEnvironmentVariableW(dwm_attributes::recordVariable, nullptr);
    SetEnvironmentVariableW(dwm_attributes::refuseCloakVariable, nullptr);
}

void WindowsViewTest::theFirstFrameIsDrawnIntoTheViewBeforeTheWindowComesOnScreen_data() {
    QTest::addColumn<bool>("composition");
    QTest::newRow("cloaked until the first frame") << true;
    QTest::newRow("without composition, hidden until the first frame") << false;
}

void WindowsViewTest::theFirstFrameIsDrawnIntoTheViewBeforeTheWindowComesOnScreen() {
    QFETCH(bool, composition);
    if (!dwmStandIn())
        QSKIP("needs the stand-in dwmapi.dll beside the program, which tells and records the cloaking");
    if (!composition)
        SetEnvironmentVariableW(dwm_attributes::refuseCloakVariable, L"1");
    MessageWatch watch;
    HostWindow window(fakeApplication());
    QVERIFY(window.Open(L"view", origin, size));
    // The view's own window is there before anything is on screen.
    QVERIFY(IsChild(window.Handle(), nativeView(viewWindow())));
    QVERIFY(!onScreen(window.Handle()));

    QTRY_VERIFY(onScreen(window.Handle()));
    QVERIFY(MessageWatch::shown);
    QVERIFY(MessageWatch::viewExistedWhenShown);
    QCOMPARE(MessageWatch::cloakedWhenShown, composition);
    QTRY_VERIFY(recorded(m_record, "exposed frame"));
    if (!composition)
        return;
    // A real frame of the view's window, drawn while the window was shown
    // cloaked, and only then the cloak lifted.
    const QList<QByteArray> lines = recordedLines(m_record);
    const qsizetype cloaked = lines.indexOf("cloaked");
    const qsizetype frame = lines.indexOf("exposed frame");
    const qsizetype uncloaked = lines.indexOf("uncloaked");
    QVERIFY2(cloaked >= 0 && cloaked < frame && frame < uncloaked, lines.join(", ").constData());
}

// At 144 DPI (150 %) the window is half as large again as asked and the view,
// drawn at that scale, covers its client area. RAVLO_EXPECT_DPI
// says at which DPI the run was set up, so that a run meant for 150 % cannot
// pass at 100 %.
void WindowsViewTest::theViewFillsTheClientAreaAtTheMonitorsScale() {
    HostWindow window(fakeApplication());
    QVERIFY(window.Open(L"view", origin, size));
    QTRY_VERIFY(onScreen(window.Handle()));
    const unsigned dpi = engine::monitorDpi(MonitorFromWindow(window.Handle(), MONITOR_DEFAULTTONEAREST));
    if (qEnvironmentVariableIsSet("RAVLO_EXPECT_DPI"))
        QCOMPARE(dpi, qEnvironmentVariable("RAVLO_EXPECT_DPI").toUInt());
    const double scale = dpi / 96.0;

    RECT outer{};
    GetWindowRect(window.Handle(), &outer);
    QCOMPARE(outer.right - outer.left, int(size.width * scale));
    QCOMPARE(outer.bottom - outer.top, int(size.height * scale));

    QQuickWindow *view = viewWindow();
    QVERIFY(view);
    QCOMPARE(view->devicePixelRatio(), scale);
    RECT client{};
    GetClientRect(window.Handle(), &client);
    RECT drawn{};
    GetClientRect(nativeView(view), &drawn);
    // Qt places windows in whole logical pixels: at a fractional scale a
    // client area of, say, 712 pixels takes a view of 475 logical pixels,
    // 713 physical. The view covers it all, never leaving a strip undrawn,
    // and reaches past it by less than one logical pixel.
    const auto covers = [scale](LONG viewEdge, LONG clientEdge) {
        return viewEdge >= clientEdge && viewEdge - clientEdge < scale;
    };
    QVERIFY2(covers(drawn.right, client.right) && covers(drawn.bottom, client.bottom),
             qPrintable(u"view %1 x %2 in a client area of %3 x %4 at %5"_s.arg(drawn.right)
                            .arg(drawn.bottom)
                            .arg(client.right)
                            .arg(client.bottom)
                            .arg(scale)));
    // The scene is laid out at the logical size of those pixels.
    QCOMPARE(QSize(qRound(view->width() * scale), qRound(view->height() * scale)),
             QSize(drawn.right, drawn.bottom));
}

void WindowsViewTest::theKeyboardFocusReachesTheViewOnEveryActivation() {
    HostWindow window(fakeApplication());
    QVERIFY(window.Open(L"view", origin, size));
    QTRY_VERIFY(onScreen(window.Handle()));
    QQuickWindow *view = viewWindow();
    QVERIFY(view);
    QTRY_COMPARE(GetFocus(), nativeView(view));
    QTRY_COMPARE(QGuiApplication::focusWindow(), view);

    HWND other = CreateWindowExW(0, L"EDIT", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    activate(other);
    SetFocus(other);
    QTRY_COMPARE(GetFocus(), other);
    QTRY_VERIFY(QGuiApplication::focusWindow() != view);

    activate(window.Handle());
    QTRY_COMPARE(GetFocus(), nativeView(view));
    QTRY_COMPARE(QGuiApplication::focusWindow(), view);
    DestroyWindow(other);
}

void WindowsViewTest::aContainerThatCannotBeMadeGivesNoView() {
    const qsizetype windowsBefore = QGuiApplication::topLevelWindows().size();
    RefuseWindowClass refusal(L"RAVLO_ENGINE_VIEW_CONTAINER");
    engine::ViewController *controller = engine::createViewController(640, 400, fakeApplication());
    QVERIFY(controller);
    QVERIFY(!engine::controllerEngine(controller));
    QVERIFY(!engine::controllerView(controller));
    // The application's window went with it: nothing is left to show empty.
    QCOMPARE(QGuiApplication::topLevelWindows().size(), windowsBefore);
    engine::destroyViewController(controller);

    HostWindow window(fakeApplication());
    QVERIFY(!window.Open(L"view", origin, size));
    QVERIFY(!IsWindowVisible(window.Handle()));
}

void WindowsViewTest::closingNeverPutsTheViewOnTheDesktop() {
    MessageWatch watch;
    auto window = std::make_unique<HostWindow>(fakeApplication());
    QVERIFY(window->Open(L"view", origin, size));
    QTRY_VERIFY(onScreen(window->Handle()));
    MessageWatch::view = nativeView(viewWindow());
    QVERIFY(MessageWatch::view);

    const HWND handle = window->Handle();
    SendMessageW(handle, WM_CLOSE, 0, 0);
    // The application closed its window: the host's is off the screen at once,
    // and destroyed as soon as its messages are handled.
    QVERIFY(!IsWindowVisible(handle));
    QTRY_VERIFY(!window->Handle());
    QVERIFY(!viewWindow());
    QVERIFY(!MessageWatch::viewLooseAndVisible);
}

// The close button asks the application, which may ask the user first; the
// host's window stays until the application has closed its own.
void WindowsViewTest::closingIsTheApplicationsToDecide() {
    qputenv("RAVLO_FAKE_APP_KEEP_OPEN", "1");
    auto window = std::make_unique<HostWindow>(fakeApplication());
    const bool opened = window->Open(L"view", origin, size);
    qunsetenv("RAVLO_FAKE_APP_KEEP_OPEN");
    QVERIFY(opened);
    QTRY_VERIFY(onScreen(window->Handle()));

    SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
    QTest::qWait(100);
    QVERIFY(window->Handle());
    QVERIFY(onScreen(window->Handle()));
    QVERIFY(viewWindow());

    viewWindow()->setProperty("keepOpen", false);
    const HWND handle = window->Handle();
    SendMessageW(handle, WM_CLOSE, 0, 0);
    QVERIFY(!IsWindowVisible(handle));
    QTRY_VERIFY(!window->Handle());
    QVERIFY(!viewWindow());
}

QTEST_MAIN(WindowsViewTest)
#include "tst_windows_view.moc"
