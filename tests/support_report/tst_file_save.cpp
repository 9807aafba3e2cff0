// Saving a file the technician chose: where it is proposed to go, and why a
// save failed, in words that say what to change.
#include "support/file_save.h"
#include "support/save_path_suggestion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Each test runs once per row of the _data slot that shares its name, and builds its own temporary
// folder, so no row sees files from another.
class FileSaveTest : public QObject {
    Q_OBJECT

private slots:
    void savedWholeOrTellsWhy_data();
    void savedWholeOrTellsWhy();
    void proposedFolderExists_data();
    void proposedFolderExists();
};

void FileSaveTest::savedWholeOrTellsWhy_data() {
    QTest::addColumn<QString>("relativePath"); // in a folder holding "folder/" and the file "file"
    QTest::addColumn<QString>("reason");       // empty: saved

    QTest::newRow("in an existing folder") << u"folder/report.txt"_s << QString();
    QTest::newRow("replacing a file") << u"file"_s << QString();
    // The reason is compared as a whole, so a change of wording in saveFile has to be repeated in
    // these rows.
    QTest::newRow("folder missing") << u"no/such/folder/report.txt"_s
                                    << u"المجلد غير موجود — اختر مجلدًا موجودًا أو صحّح المسار"_s;
    QTest::newRow("a folder, no file name") << u"folder"_s << u"هذا المسار مجلد — أضف اسم الملف في آخره"_s;
    QTest::newRow("a file where a folder should be")
        << u"file/report.txt"_s << u"جزء من المسار ليس مجلدًا — صحّح المسار"_s;
}

void FileSaveTest::savedWholeOrTellsWhy() {
    QFETCH(QString, relativePath);
    QFETCH(QString, reason);
    QTemporaryDir place;
    QVERIFY(QDir(place.path()).mkdir(u"folder"_s));
    QFile existing(place.filePath(u"file"_s));
    QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("old") == 3);
    // Closing flushes the three bytes, so "old" is on disk before saveFile runs.
    existing.close();
    const QString path = place.filePath(relativePath);

    const std::optional<QString> failure = saveFile(path, "new text");

    // A save without failure becomes an empty string here, which matches the empty reason of the
    // rows that expect success.
    QCOMPARE(failure.value_or(QString()), reason);
    QFile written(path);
    if (reason.isEmpty()) {
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("new text"));
    }
    // A failed save leaves the file that was there as it was.
    QFile old(place.filePath(u"file"_s));
    QVERIFY(old.open(QIODevice::ReadOnly));
    // For the row "file" the saved path is this very file, so it holds the new text; in the other
    // rows, saved or failed, it must still read "old".
    QCOMPARE(old.readAll(), relativePath == u"file" ? QByteArray("new text") : QByteArray("old"));
}

void FileSaveTest::proposedFolderExists_data() {
    QTest::addColumn<bool>("documentsExist");
    QTest::newRow("Documents exists: there") << true;
    QTest::newRow("no Documents: the home folder") << false;
}

void FileSaveTest::proposedFolderExists() {
    QFETCH(bool, documentsExist);
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    // On Unix, Qt takes the home folder from HOME. Both variables point into the temporary folder,
    // so the real user's folders and settings do not decide the result.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u".config"_s)));
    if (documentsExist)
        QVERIFY(QDir(home.path()).mkdir(u"Documents"_s));

    // The fixed time makes the name predictable: 1 May 2024, 10:03 becomes 20240501-1003.
    const QString proposed =
        suggestedSavePath(u"ravlo-report"_s, u"txt"_s, QDateTime(QDate(2024, 5, 1), QTime(10, 3)));
    // This comes ahead of the comparisons because a failing QCOMPARE returns at once and would
    // skip it.
    qputenv("HOME", savedHome);
    qputenv("XDG_CONFIG_HOME", savedConfig);

    const QString folder = documentsExist ? home.filePath(u"Documents"_s) : home.path();
    QCOMPARE(proposed, QDir::toNativeSeparators(QDir(folder).filePath(u"ravlo-report-20240501-1003.txt"_s)));
    // Checks the folder on disk as well, since the comparison above only looks at the text of the
    // path.
    QVERIFY(QDir(QFileInfo(proposed).absolutePath()).exists());
}

QTEST_GUILESS_MAIN(FileSaveTest)
#include "tst_file_save.moc"
