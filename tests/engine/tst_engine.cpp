// The engine loads an application library, turns its root into a view and
// reports the first frame exactly once, also while the view is still hidden.
#include "ravlo_engine/engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <string_view>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;

namespace {

struct Controller {
    engine::ViewController *controller;
    ~Controller() { engine::destroyViewController(controller); }
};

QList<QByteArray> recordedLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

// On Windows the view's window is a child of the host's container, so it is
// not among the top-level windows.
QQuickWindow *viewWindow() {
    for (QWindow *window : QGuiApplication::allWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            return quick;
    }
    return nullptr;
}

// Whether the user could see the view. On Windows the view's own window is
// shown inside its container from the start; what the user sees is the
// container's top-level window, which these tests never show.
bool visibleToTheUser(QQuickWindow *window) {
#ifdef Q_OS_WIN
    return IsWindowVisible(GetAncestor(reinterpret_cast<HWND>(window->winId()), GA_ROOT));
#else
    return window->isVisible();
#endif
}

void countFrame(void *counter) {
    ++*static_cast<int *>(counter);
}

// The families of every font the process registered itself, by id.
QStringList applicationFontFamilies() {
    QStringList families;
    // Ids are handed out from 0 and removed ones leave gaps; the application
    // and the engine register a handful at most.
    for (int id = 0; id < 64; ++id)
        families += QFontDatabase::applicationFontFamilies(id);
    return families;
}

} // namespace

class EngineTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void firstFrameIsReportedOnceWhileHidden();
    void argumentsReachTheEntryPointAsUtf8();
    void relativeLibraryPathIsResolvedAgainstTheProgram();
    void failuresGiveAControllerWithoutEngineAndView_data();
    void failuresGiveAControllerWithoutEngineAndView();
    void destroyingTheControllerReleasesTheView();
    void realApplicationShowsTheSignInScreen();
    void reloadingSystemFontsKeepsTheApplicationsFonts();
    void typingRightAfterTheFirstFrameFillsTheEmailField();

private:
    QTemporaryDir m_scratch;
    QString m_record;
};

void EngineTest::init() {
    QVERIFY(m_scratch.isValid());
    m_record = m_scratch.filePath(u"record-%1.txt"_s.arg(QTest::currentTestFunction()));
    qputenv("RAVLO_FAKE_APP_RECORD", m_record.toUtf8());
    qunsetenv("RAVLO_FAKE_APP_FAIL");
}

void EngineTest::firstFrameIsReportedOnceWhileHidden() {
    engine::EngineProject project;
    project.applicationLibrary = FAKE_APP_PATH;
    Controller held{engine::createViewController(640, 400, project)};
    engine::Engine *engine = engine::controllerEngine(held.controller);
    engine::View *view = engine::controllerView(held.controller);
    QVERIFY(engine && view);
    QVERIFY(engine::viewNativeWindow(view));
    QQuickWindow *window = viewWindow();
    QVERIFY(window);
    QVERIFY(!visibleToTheUser(window));
    QCOMPARE(window->size(), QSize(640, 400) / window->devicePixelRatio());

    int frames = 0;
    engine::setNextFrameCallback(engine, countFrame, &frames);
    engine::forceRedraw(held.controller);
    QTRY_COMPARE(frames, 1);
    // The frame came while the host still keeps the view hidden.
    QVERIFY(!visibleToTheUser(window));

#ifndef Q_OS_WIN
    // Shown on its own, the view draws on screen. On Windows it is drawn only
    // inside a host's window (tst_windows_view).
    engine::showViewWindow(view);
    QTRY_VERIFY(recordedLines(m_record).contains("exposed frame"));
#endif
    engine::forceRedraw(held.controller);
    QTest::qWait(100);
    QCOMPARE(frames, 1);
}

void EngineTest::argumentsReachTheEntryPointAsUtf8() {
    engine::EngineProject project;
    project.applicationLibrary = FAKE_APP_PATH;
    project.entryPointArguments = {"--first", "two words", "عربي"};
    Controller held{engine::createViewController(320, 200, project)};
    QVERIFY(engine::controllerView(held.controller));

    const QList<QByteArray> expected = {"arg " + QByteArray("--first").toHex(),
                                        "arg " + QByteArray("two words").toHex(),
                                        "arg " + u"عربي"_s.toUtf8().toHex()};
    QCOMPARE(recordedLines(m_record), expected);
}

void EngineTest::relativeLibraryPathIsResolvedAgainstTheProgram() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_scratch.path()));

    engine::EngineProject project;
    project.applicationLibrary =
        QDir(programDir).relativeFilePath(QStringLiteral(FAKE_APP_PATH)).toStdString();
    Controller held{engine::createViewController(320, 200, project)};
    QDir::setCurrent(previous);
    QVERIFY(engine::controllerEngine(held.controller));
}

void EngineTest::failuresGiveAControllerWithoutEngineAndView_data() {
    QTest::addColumn<QString>("library");
    QTest::addColumn<bool>("entryFails");

    QTest::newRow("missing library") << m_scratch.filePath(u"absent/app.so"_s) << false;
    QTest::newRow("no entry point") << QStringLiteral(NO_ENTRY_APP_PATH) << false;
    QTest::newRow("entry point fails") << QStringLiteral(FAKE_APP_PATH) << true;
}

void EngineTest::failuresGiveAControllerWithoutEngineAndView() {
    QFETCH(QString, library);
    QFETCH(bool, entryFails);
    if (entryFails)
        qputenv("RAVLO_FAKE_APP_FAIL", "1");

    const qsizetype windowsBefore = QGuiApplication::topLevelWindows().size();
    engine::EngineProject project;
    project.applicationLibrary = library.toStdString();
    Controller held{engine::createViewController(320, 200, project)};
    QVERIFY(held.controller);
    QVERIFY(!engine::controllerEngine(held.controller));
    QVERIFY(!engine::controllerView(held.controller));
    QCOMPARE(QGuiApplication::topLevelWindows().size(), windowsBefore);
}

void EngineTest::destroyingTheControllerReleasesTheView() {
    engine::EngineProject project;
    project.applicationLibrary = FAKE_APP_PATH;
    engine::ViewController *controller = engine::createViewController(320, 200, project);
    QPointer<QQuickWindow> window = viewWindow();
    QVERIFY(window);
    engine::destroyViewController(controller);
    QVERIFY(!window);
}

void EngineTest::realApplicationShowsTheSignInScreen() {
    engine::EngineProject project;
    project.applicationLibrary = REAL_APP_PATH;
    Controller held{engine::createViewController(1280, 720, project)};
    engine::Engine *engine = engine::controllerEngine(held.controller);
    engine::View *view = engine::controllerView(held.controller);
    QVERIFY(engine && view);
    QQuickWindow *window = viewWindow();
    QVERIFY(window);
    QCOMPARE(window->title(), u"Ravlo — ربط المشتركات"_s);
    QVERIFY(!visibleToTheUser(window));

    int frames = 0;
    engine::setNextFrameCallback(engine, countFrame, &frames);
    engine::forceRedraw(held.controller);
    QTRY_COMPARE(frames, 1);
    engine::showViewWindow(view);
#ifndef Q_OS_WIN
    // On Windows the view lives in the host's container, which only a host
    // shows (the Windows view test does).
    QTRY_VERIFY(window->isExposed());
#endif
    QObject *loginPage = window->findChild<QObject *>(u"loginPage"_s);
    QVERIFY(loginPage);
    QVERIFY(loginPage->property("visible").toBool());
}

void EngineTest::reloadingSystemFontsKeepsTheApplicationsFonts() {
    engine::EngineProject project;
    project.applicationLibrary = REAL_APP_PATH;
    Controller held{engine::createViewController(1280, 720, project)};
    engine::Engine *engine = engine::controllerEngine(held.controller);
    QVERIFY(engine);
    const QStringList before = applicationFontFamilies();
    QVERIFY2(before.contains(u"Material Icons"_s), qPrintable(before.join(u", ")));

    QSignalSpy databaseChanges(qGuiApp, &QGuiApplication::fontDatabaseChanged);
    engine::reloadSystemFonts(engine);
    // The installed fonts are read again...
    QVERIFY(databaseChanges.count() >= 1);
    // ...and the icon font the application registered from its resources stays.
    QCOMPARE(applicationFontFamilies(), before);
    QVERIFY(QFontDatabase::families().contains(u"Material Icons"_s));
}

void EngineTest::typingRightAfterTheFirstFrameFillsTheEmailField() {
    engine::EngineProject project;
    project.applicationLibrary = REAL_APP_PATH;
    Controller held{engine::createViewController(1280, 720, project)};
    engine::Engine *engine = engine::controllerEngine(held.controller);
    QVERIFY(engine);
    QQuickWindow *window = viewWindow();
    QVERIFY(window);
    int frames = 0;
    engine::setNextFrameCallback(engine, countFrame, &frames);
    engine::forceRedraw(held.controller);
    QTRY_COMPARE(frames, 1);
    engine::showViewWindow(engine::controllerView(held.controller));
    window->requestActivate();
    QTRY_VERIFY(window->isActive());

    // No click first: the keys go where the technician expects them.
    for (const char key : std::string_view("tech@example.com"))
        QTest::keyClick(window, key);
    QObject *emailField = window->findChild<QObject *>(u"emailField"_s);
    QVERIFY(emailField);
    QCOMPARE(emailField->property("text").toString(), u"tech@example.com"_s);
}

QTEST_MAIN(EngineTest)
#include "tst_engine.moc"
