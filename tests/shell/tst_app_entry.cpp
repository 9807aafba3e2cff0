// The application library as the engine meets it: data/app.so loaded at run
// time, its exported app_main called once a QGuiApplication exists. This test
// links nothing of the application, so the library must carry its own screens,
// fonts and icon.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibrary>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

using AppMain = int (*)(int, const char *const *);

class AppEntryTest : public QObject {
    Q_OBJECT

private slots:
    void appMainLoadsTheHiddenRootWindow();
};

void AppEntryTest::appMainLoadsTheHiddenRootWindow() {
    QLibrary library(QStringLiteral(APP_LIBRARY_PATH));
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    const auto appMain = reinterpret_cast<AppMain>(library.resolve("app_main"));
    QVERIFY(appMain);

    const char *const arguments[] = {"ravlo", "--ignored"};
    QCOMPARE(appMain(2, arguments), 0);

    QQuickWindow *root = nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if ((root = qobject_cast<QQuickWindow *>(window)))
            break;
    }
    QVERIFY(root);
    QVERIFY(!root->isVisible());
    QCOMPARE(root->title(), u"Ravlo — ربط المشتركات"_s);
    QCOMPARE(root->size(), QSize(1280, 720));
    QVERIFY(root->findChild<QQuickItem *>(u"loginPage"_s));

    // The caller shows it when it is ready; it then draws its first frame.
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root));
    // The text font: Segoe UI where the system has it, Noto otherwise.
    const QStringList families = QGuiApplication::font().families();
    QVERIFY(!families.isEmpty());
    QCOMPARE(families.first(), QFontDatabase::hasFamily(u"Segoe UI"_s) ? u"Segoe UI"_s : u"Noto Sans"_s);
    QVERIFY(families.contains(u"Noto Sans Arabic"_s));

    // When the event loop quits, the engine and its window go while the
    // application still exists.
    QPointer<QQuickWindow> watched(root);
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    QVERIFY(watched.isNull());
}

QTEST_MAIN(AppEntryTest)
#include "tst_app_entry.moc"
