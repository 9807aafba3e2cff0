// The journal file: whole lines in, whole entries out, damage contained to its
// own line, and appends from two processes at once all kept.
#include "journal/provision_journal.h"
#include "journal_samples.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void appendBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class ProvisionJournalTest : public QObject {
    Q_OBJECT

private slots:
    void entriesReadBackAsWritten();
    void damagedLineIsSkipped_data();
    void damagedLineIsSkipped();
    void missingJournalIsEmpty();
    void aLaterLineWithTheSameIdSupersedes_data();
    void aLaterLineWithTheSameIdSupersedes();
#ifdef Q_OS_UNIX
    void newJournalIsReadableByItsOwnerOnly();
#endif
    void appendsFromTwoProcessesAllKept();
};

void ProvisionJournalTest::entriesReadBackAsWritten() {
    QTemporaryDir folder;
    // The folder does not exist yet: the first append makes it.
    const ProvisionJournal journal(folder.filePath(u"Ravlo/Provisioner/journal.jsonl"_s));
    const QList<JournalEntry> written{
        JournalSamples::entry(ProvisionOutcome::linked),
        JournalSamples::entry(ProvisionOutcome::timedOut),
        JournalSamples::entry(ProvisionOutcome::failed,
                              u"رفض المشترك البيانات المرسلة\n\"Device already claimed\""_s),
    };
    for (const JournalEntry &entry : written) {
        QString error;
        QVERIFY2(journal.append(entry, error), qPrintable(error));
    }

    const ProvisionJournal::Contents contents = journal.read();
    QCOMPARE(contents.skippedLines, 0);
    QCOMPARE(contents.entries, written);
    // One line per entry, each a JSON object with the outcome's word.
    const QList<QByteArray> lines = fileBytes(journal.path()).trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].contains(R"("outcome":"linked")"));
    QVERIFY(lines[1].contains(R"("outcome":"timedOut")"));
    QVERIFY(lines[2].contains(R"("outcome":"failed")"));
}

void ProvisionJournalTest::damagedLineIsSkipped_data() {
    QTest::addColumn<QByteArray>("damage");
    QTest::newRow("cut short by a crash, no line end")
        << QByteArray(R"({"started":"2024-05-01T10:03:05+03:00","en)");
    QTest::newRow("cut short, line end") << QByteArray("{\"started\":\"2024-05-01T10:03:05\n");
    static const char binary[] = "\x00\xff garbage \x01\n";
    QTest::newRow("not JSON") << QByteArray(binary, sizeof binary - 1);
    QTest::newRow("JSON, not an object") << QByteArray("[1,2,3]\n");
    QTest::newRow("no outcome") << QByteArray(
        R"({"started":"2024-05-01T10:03:05Z","ended":"2024-05-01T10:05:00Z"})"
        "\n");
    QTest::newRow("unknown outcome") << QByteArray(
        R"({"started":"2024-05-01T10:03:05Z","ended":"2024-05-01T10:05:00Z","outcome":"maybe"})"
        "\n");
    QTest::newRow("unreadable time") << QByteArray(R"({"started":"yesterday","ended":"2024-05-01T10:05:00Z",)"
                                                   R"("outcome":"linked"})"
                                                   "\n");
}

void ProvisionJournalTest::damagedLineIsSkipped() {
    QFETCH(QByteArray, damage);
    QTemporaryDir folder;
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    QString error;
    QVERIFY(journal.append(JournalSamples::entry(ProvisionOutcome::linked), error));
    appendBytes(journal.path(), damage);
    // Written after the damage, it must stand on a line of its own.
    QVERIFY2(journal.append(JournalSamples::entry(ProvisionOutcome::timedOut), error), qPrintable(error));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"journal: .* line 2 skipped"_s));
    const ProvisionJournal::Contents contents = journal.read();

    QCOMPARE(contents.skippedLines, 1);
    QCOMPARE(contents.entries, (QList<JournalEntry>{JournalSamples::entry(ProvisionOutcome::linked),
                                                    JournalSamples::entry(ProvisionOutcome::timedOut)}));
}

void ProvisionJournalTest::aLaterLineWithTheSameIdSupersedes_data() {
    QTest::addColumn<QStringList>("ids");      // of the lines, as appended
    QTest::addColumn<QList<int>>("linesRead"); // which lines are read, in order
    QTest::newRow("updated once") << QStringList{u"a"_s, u"b"_s, u"a"_s} << QList<int>{2, 1};
    QTest::newRow("updated twice") << QStringList{u"a"_s, u"a"_s, u"a"_s} << QList<int>{2};
    QTest::newRow("different ids") << QStringList{u"a"_s, u"b"_s} << QList<int>{0, 1};
    QTest::newRow("older lines without an id") << QStringList{QString(), QString()} << QList<int>{0, 1};
}

void ProvisionJournalTest::aLaterLineWithTheSameIdSupersedes() {
    QFETCH(QStringList, ids);
    QFETCH(QList<int>, linesRead);
    QTemporaryDir folder;
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    QList<JournalEntry> lines;
    for (qsizetype index = 0; index < ids.size(); ++index) {
        // Each line tells itself apart by its outcome and failure.
        JournalEntry entry = JournalSamples::entry(index + 1 == ids.size() ? ProvisionOutcome::linked
                                                                           : ProvisionOutcome::timedOut,
                                                   QString::number(index));
        entry.id = ids[index];
        QString error;
        QVERIFY2(journal.append(entry, error), qPrintable(error));
        lines.append(entry);
    }
    QList<JournalEntry> expected;
    for (const int line : linesRead)
        expected.append(lines[line]);
    QCOMPARE(journal.read().entries, expected);
}

void ProvisionJournalTest::missingJournalIsEmpty() {
    QTemporaryDir folder;
    const ProvisionJournal::Contents contents = ProvisionJournal(folder.filePath(u"none.jsonl"_s)).read();
    QVERIFY(contents.entries.isEmpty());
    QCOMPARE(contents.skippedLines, 0);
}

#ifdef Q_OS_UNIX
void ProvisionJournalTest::newJournalIsReadableByItsOwnerOnly() {
    QTemporaryDir folder;
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    QString error;
    QVERIFY(journal.append(JournalSamples::entry(ProvisionOutcome::linked), error));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions permissions = QFile::permissions(journal.path());
    QVERIFY(permissions.testFlag(QFile::ReadOwner) && permissions.testFlag(QFile::WriteOwner));
    QCOMPARE(permissions & others, QFile::Permissions());
}
#endif

void ProvisionJournalTest::appendsFromTwoProcessesAllKept() {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"journal.jsonl"_s);
    constexpr int perProcess = 300;
    QProcess first;
    QProcess second;
    const QString child = QStringLiteral(RAVLO_JOURNAL_APPEND_CHILD);
    first.start(child, {path, u"first"_s, QString::number(perProcess)});
    second.start(child, {path, u"second"_s, QString::number(perProcess)});
    for (QProcess *process : {&first, &second}) {
        QVERIFY(process->waitForFinished(60'000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }

    const ProvisionJournal::Contents contents = ProvisionJournal(path).read();
    QCOMPARE(contents.skippedLines, 0);
    QSet<QString> seen;
    for (const JournalEntry &entry : contents.entries)
        seen.insert(entry.stripSsid);
    QCOMPARE(contents.entries.size(), 2 * perProcess);
    for (const QString &tag : {u"first"_s, u"second"_s}) {
        for (int number = 0; number < perProcess; ++number)
            QVERIFY2(seen.contains(tag + u'-' + QString::number(number)), qPrintable(tag));
    }
}

QTEST_GUILESS_MAIN(ProvisionJournalTest)
#include "tst_provision_journal.moc"
