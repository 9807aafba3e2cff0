// The engine's view inside the Windows host's window, on Qt's real Windows
// platform: the view's own window exists while the host still hides it, the
// first frame is drawn there before the host shows itself, the keyboard
// focus reaches the view on every activation, a container that cannot be
// made gives no view, and closing never puts the view on the desktop.
#include "host_window.h"

#include "ravlo_engine/engine.h"

#include <QFile>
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

bool recorded(const QString &path, const QByteArray &line) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().split('\n').contains(line);
}

// Thread hooks see every message a window of this thread is sent; the tests
// look at the moments the host window is shown and the view is reparented.
struct MessageWatch {
    static inline HWND host = nullptr;
    static inline QString recordFile;
    static inline bool shown = false;
    static inline bool viewExistedWhenShown = false;
    static inline bool exposedFrameBeforeShown = false;
    static inline HWND view = nullptr;
    static inline bool viewLooseAndVisible = false;

    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, watch, nullptr, GetCurrentThreadId());
    ~MessageWatch() { UnhookWindowsHookEx(hook); }

    static LRESULT CALLBACK watch(int code, WPARAM wparam, LPARAM lparam) {
        const auto *sent = reinterpret_cast<const CWPRETSTRUCT *>(lparam);
        if (code == HC_ACTION && sent->hwnd == host && sent->message == WM_SHOWWINDOW && sent->wParam &&
            !shown) {
            shown = true;
            const HWND existing = nativeView(viewWindow());
            viewExistedWhenShown = existing && IsChild(host, existing);
            exposedFrameBeforeShown = recorded(recordFile, "exposed frame");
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
    void theFirstFrameIsDrawnIntoTheViewBeforeTheWindowShows();
    void theKeyboardFocusReachesTheViewOnEveryActivation();
    void aContainerThatCannotBeMadeGivesNoView();
    void closingNeverPutsTheViewOnTheDesktop();

private:
    QTemporaryDir m_scratch;
    QString m_record;
};

void WindowsViewTest::init() {
    QVERIFY(m_scratch.isValid());
    m_record = m_scratch.filePath(u"record-%1.txt"_s.arg(QTest::currentTestFunction()));
    qputenv("RAVLO_FAKE_APP_RECORD", m_record.toUtf8());
    MessageWatch::recordFile = m_record;
    MessageWatch::shown = false;
    MessageWatch::view = nullptr;
    MessageWatch::viewLooseAndVisible = false;
}

void WindowsViewTest::cleanup() {
    MessageWatch::host = nullptr;
}

void WindowsViewTest::theFirstFrameIsDrawnIntoTheViewBeforeTheWindowShows() {
    MessageWatch watch;
    HostWindow window(fakeApplication());
    QVERIFY(window.Open(L"view", origin, size));
    MessageWatch::host = window.Handle();
    QVERIFY(!IsWindowVisible(window.Handle()));
    // The view's own window is there before anything is shown.
    QVERIFY(IsChild(window.Handle(), nativeView(viewWindow())));

    QTRY_VERIFY(IsWindowVisible(window.Handle()));
    QVERIFY(MessageWatch::viewExistedWhenShown);
    // A real frame of the view's window, not an offscreen picture.
    QVERIFY(MessageWatch::exposedFrameBeforeShown);
}

void WindowsViewTest::theKeyboardFocusReachesTheViewOnEveryActivation() {
    HostWindow window(fakeApplication());
    QVERIFY(window.Open(L"view", origin, size));
    QTRY_VERIFY(IsWindowVisible(window.Handle()));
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
    QTRY_VERIFY(IsWindowVisible(window->Handle()));
    MessageWatch::view = nativeView(viewWindow());
    QVERIFY(MessageWatch::view);

    SendMessageW(window->Handle(), WM_CLOSE, 0, 0);
    QVERIFY(!window->Handle());
    QVERIFY(!viewWindow());
    QVERIFY(!MessageWatch::viewLooseAndVisible);
}

QTEST_MAIN(WindowsViewTest)
#include "tst_windows_view.moc"
