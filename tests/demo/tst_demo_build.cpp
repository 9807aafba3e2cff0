// The demo build stays apart from the product: only the demo's app.so knows
// the world variable, reads the environment or holds the description reader.
// Each check is made on both libraries, so a check that could not see the
// demo's road in the demo's library would fail as well.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

enum class Library { product, demo };

QString pathOf(Library library) {
    return library == Library::product ? QStringLiteral(PRODUCT_APP_LIBRARY)
                                       : QStringLiteral(DEMO_APP_LIBRARY);
}

// The symbols of the library as nm lists them, demangled; defined and undefined.
QString symbolsOf(const QString &path, bool dynamicOnly) {
    QProcess nm;
    QStringList arguments{u"--demangle"_s};
    if (dynamicOnly)
        arguments << u"--dynamic"_s;
    nm.start(QStringLiteral(NM_PROGRAM), arguments << path);
    if (!nm.waitForFinished(60'000) || nm.exitCode() != 0)
        return QString();
    return QString::fromUtf8(nm.readAllStandardOutput());
}

// Whether a symbol name (after nm's address and type columns) starts with `name`.
bool listsSymbol(const QString &symbols, const QString &name) {
    static const QRegularExpression line(QStringLiteral("^[0-9a-f]*\\s+\\S (.*)$"),
                                         QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(symbols); match.hasNext();) {
        if (match.next().captured(1).startsWith(name))
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Library)

class DemoBuildTest : public QObject {
    Q_OBJECT

private slots:
    void worldVariableOnlyInTheDemo_data();
    void worldVariableOnlyInTheDemo();
    void environmentReadOnlyByTheDemo_data();
    void environmentReadOnlyByTheDemo();
    void descriptionReaderOnlyInTheDemo_data();
    void descriptionReaderOnlyInTheDemo();
};

namespace {

void addLibraryRows() {
    QTest::addColumn<Library>("library");
    QTest::addColumn<bool>("expected");
    QTest::newRow("product data/app.so") << Library::product << false;
    QTest::newRow("demo demo/data/app.so") << Library::demo << true;
}

} // namespace

void DemoBuildTest::worldVariableOnlyInTheDemo_data() {
    addLibraryRows();
}

void DemoBuildTest::worldVariableOnlyInTheDemo() {
    QFETCH(Library, library);
    QFETCH(bool, expected);
    QFile file(pathOf(library));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QCOMPARE(file.readAll().contains("RAVLO_DEMO_WORLD"), expected);
}

void DemoBuildTest::environmentReadOnlyByTheDemo_data() {
    addLibraryRows();
}

void DemoBuildTest::environmentReadOnlyByTheDemo() {
    QFETCH(Library, library);
    QFETCH(bool, expected);
    const QString imports = symbolsOf(pathOf(library), true);
    QVERIFY2(!imports.isEmpty(), "nm listed nothing");
    const bool readsEnvironment =
        listsSymbol(imports, u"getenv"_s) || listsSymbol(imports, u"secure_getenv"_s) ||
        listsSymbol(imports, u"qgetenv("_s) || listsSymbol(imports, u"qEnvironmentVariable"_s);
    QCOMPARE(readsEnvironment, expected);
}

void DemoBuildTest::descriptionReaderOnlyInTheDemo_data() {
    addLibraryRows();
}

void DemoBuildTest::descriptionReaderOnlyInTheDemo() {
    QFETCH(Library, library);
    QFETCH(bool, expected);
    const QString symbols = symbolsOf(pathOf(library), false);
    QVERIFY2(!symbols.isEmpty(), "nm listed nothing");
    QCOMPARE(listsSymbol(symbols, u"DemoWorldSettings::"_s), expected);
}

QTEST_MAIN(DemoBuildTest)
#include "tst_demo_build.moc"
