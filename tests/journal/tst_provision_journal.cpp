// The journal file: whole lines in, whole entries out, damage contained to its
// own line, and appends from two processes at once all kept.
#include "journal/journal_newest_first.h"
#include "journal/provision_journal.h"
#include "journal_samples.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Gives the raw bytes without translating line ends. A file that cannot be opened reads as empty,
// so a check on the content fails instead of the reading.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Goes around the journal to put down bytes it would not write itself. No line end is added, and
// the file is made if it is missing. It is closed on return, so the bytes are on file before the
// journal is used again.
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
#ifdef Q_OS_UNIX
    void newJournalIsReadableByItsOwnerOnly();
#endif
    void appendsFromTwoProcessesAllKept();
    void lastLineOfAnIdStandsForIt();
    void newestFirstAPageAtATime_data();
    void newestFirstAPageAtATime();
    void olderJournalStillReads();
};

void ProvisionJournalTest::entriesReadBackAsWritten() {
    QTemporaryDir folder;
    // The folder does not exist yet: the first append makes it.
    const ProvisionJournal journal(folder.filePath(u"Ravlo/Provisioner/journal.jsonl"_s));
    // The third entry's failure text holds a line break and quotation marks. Unless both are
    // escaped, the entry would spread over two lines or break its JSON; the count of three lines
    // below depends on it.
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
    // Whole entries are compared, in the order written. All three come back, which also means the
    // samples must not share an id, or the last would stand for the others.
    QCOMPARE(contents.entries, written);
    // One line per entry, each a JSON object with the outcome's word.
    const QList<QByteArray> lines = fileBytes(journal.path()).trimmed().split('\n');
    // The bytes were trimmed before the split, as the line end after the last entry would
    // otherwise give a fourth, empty piece.
    QCOMPARE(lines.size(), 3);
    // These words are the file's format. An outcome word the reader does not know gets its line
    // skipped, so renaming one would lose entries already on disk.
    QVERIFY(lines[0].contains(R"("outcome":"linked")"));
    QVERIFY(lines[1].contains(R"("outcome":"timedOut")"));
    QVERIFY(lines[2].contains(R"("outcome":"failed")"));
}

void ProvisionJournalTest::damagedLineIsSkipped_data() {
    QTest::addColumn<QByteArray>("damage");
    // The one row without a line end: what is appended next would run on into the damage unless
    // the journal first ends that line.
    QTest::newRow("cut short by a crash, no line end")
        << QByteArray(R"({"started":"2024-05-01T10:03:05+03:00","en)");
    QTest::newRow("cut short, line end") << QByteArray("{\"started\":\"2024-05-01T10:03:05\n");
    static const char binary[] = "\x00\xff garbage \x01\n";
    // The length is given because the bytes begin with a zero, at which a plain C string would
    // end, leaving no damage at all. The 1 taken off is the terminator the compiler adds.
    QTest::newRow("not JSON") << QByteArray(binary, sizeof binary - 1);
    QTest::newRow("JSON, not an object") << QByteArray("[1,2,3]\n");
    // Sound JSON with both times readable: an entry still needs its outcome, and a missing one is
    // not replaced by a default.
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

    // If the damage and the entry after it shared a line, the count would still be 1, but the
    // second entry would be gone. The comparison of the entries is what shows that.
    QCOMPARE(contents.skippedLines, 1);
    // The samples are made afresh here, so this relies on JournalSamples::entry() giving equal
    // entries for the same outcome.
    QCOMPARE(contents.entries, (QList<JournalEntry>{JournalSamples::entry(ProvisionOutcome::linked),
                                                    JournalSamples::entry(ProvisionOutcome::timedOut)}));
}

// Before the first provisioning there is no file, and that is not an error: reading gives no
// entries and counts no damage.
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
    // With the common umask of 022, a file made without further care would be readable by group
    // and others (0644). This asks for none of their bits to be set.
    QCOMPARE(permissions & others, QFile::Permissions());
}
#endif

void ProvisionJournalTest::appendsFromTwoProcessesAllKept() {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"journal.jsonl"_s);
    constexpr int perProcess = 300;
    QProcess first;
    QProcess second;
    // The child program's path is compiled in by the build. It takes the journal's path, a tag for
    // its strip names and the number of entries to append.
    const QString child = QStringLiteral(RAVLO_JOURNAL_APPEND_CHILD);
    first.start(child, {path, u"first"_s, QString::number(perProcess)});
    // Both are started before either is waited for, so that their appends overlap. Waiting for the
    // first one here would let the test pass without any contention.
    second.start(child, {path, u"second"_s, QString::number(perProcess)});
    for (QProcess *process : {&first, &second}) {
        QVERIFY(process->waitForFinished(60'000));
        // Checked before the exit code, which means nothing for a process that crashed.
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    }

    const ProvisionJournal::Contents contents = ProvisionJournal(path).read();
    // Writes of the two processes mixed into each other would show here, as lines that cannot be
    // read.
    QCOMPARE(contents.skippedLines, 0);
    QSet<QString> seen;
    for (const JournalEntry &entry : contents.entries)
        seen.insert(entry.stripSsid);
    // The total and the names are both needed: 600 entries could hide one lost and another
    // doubled, and the set of names alone would not notice a double.
    QCOMPARE(contents.entries.size(), 2 * perProcess);
    for (const QString &tag : {u"first"_s, u"second"_s}) {
        for (int number = 0; number < perProcess; ++number)
            QVERIFY2(seen.contains(tag + u'-' + QString::number(number)), qPrintable(tag));
    }
}

namespace {

// A sample with its own id and strip name. An empty id makes an entry that no other line can
// replace.
JournalEntry withId(ProvisionOutcome outcome, const QString &id, const QString &strip) {
    JournalEntry entry = JournalSamples::entry(outcome);
    entry.id = id;
    entry.stripSsid = strip;
    return entry;
}

// Shortens each entry to "strip:outcome", such as "A:linked", so that order and outcome can be
// compared at once and a failure is easy to read.
QStringList stripsOf(const QList<JournalEntry> &entries) {
    QStringList strips;
    for (const JournalEntry &entry : entries)
        strips << entry.stripSsid + u':' + outcomeKey(entry.outcome);
    return strips;
}

} // namespace

// An entry written again as it moves on: read either way, its last line stands
// for it, in that line's place; lines without an id stand alone.
void ProvisionJournalTest::lastLineOfAnIdStandsForIt() {
    QTemporaryDir folder;
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    const QString first = u"6f1d2a8e-0b4c-4d0e-9a51-3c7f0e2b9d11"_s;
    const QString second = u"a0c3b1f2-7e55-4a8b-8d3e-52f1c6a9e044"_s;
    QString error;
    for (const JournalEntry &entry :
         {withId(ProvisionOutcome::unconfirmed, first, u"A"_s),
          withId(ProvisionOutcome::linked, QString(), u"B"_s),
          withId(ProvisionOutcome::linked, QString(), u"B"_s),
          withId(ProvisionOutcome::unconfirmed, second, u"C"_s),
          withId(ProvisionOutcome::timedOut, first, u"A"_s), withId(ProvisionOutcome::linked, first, u"A"_s)})
        QVERIFY2(journal.append(entry, error), qPrintable(error));

    QCOMPARE(stripsOf(journal.read().entries),
             (QStringList{u"B:linked"_s, u"B:linked"_s, u"C:unconfirmed"_s, u"A:linked"_s}));
    JournalNewestFirst newest(journal.path());
    // Ten are asked for and four exist, so this one page has to reach the start of the journal.
    const JournalNewestFirst::Page page = newest.next(10);
    QCOMPARE(stripsOf(page.entries),
             (QStringList{u"A:linked"_s, u"C:unconfirmed"_s, u"B:linked"_s, u"B:linked"_s}));
    QVERIFY(page.reachedStart);
    QVERIFY(page.entries[0].confirmedOnline());
    QVERIFY(!page.entries[1].confirmedOnline());
    QCOMPARE(page.entries.first().id, first);
}

void ProvisionJournalTest::newestFirstAPageAtATime_data() {
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("failureLength"); // long lines reach across the reader's chunks
    QTest::newRow("pages of one") << 1 << 10;
    // Thirty entries in sevens give four full pages and one of two, so a page also ends in the
    // middle of the journal with long lines on both sides.
    QTest::newRow("pages of seven, lines longer than a chunk") << 7 << 70'000;
    QTest::newRow("one page for all") << 100 << 3'000;
}

// Page by page from the end, the journal reads as it does whole, newest first:
// superseded lines, damaged lines and a blank line included.
void ProvisionJournalTest::newestFirstAPageAtATime() {
    QFETCH(int, pageSize);
    QFETCH(int, failureLength);
    QTemporaryDir folder;
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    QString error;
    for (int number = 0; number < 30; ++number) {
        // The letter takes two bytes in UTF-8, so where a long line is read in chunks, a chunk may
        // also end in the middle of a character.
        JournalEntry entry = JournalSamples::entry(ProvisionOutcome::failed, QString(failureLength, u'ث'));
        entry.stripSsid = u"strip-"_s + QString::number(number);
        // Every third entry is written again two entries later, as a linking ending.
        entry.id =
            number % 3 == 0 ? u"00000000-0000-4000-8000-%1"_s.arg(number, 12, 10, QChar(u'0')) : QString();
        QVERIFY2(journal.append(entry, error), qPrintable(error));
        if (number % 3 == 2) {
            // Written after entry number, but with the id and strip of number - 2: after entry 2
            // comes the last line of entry 0. Read backwards, the line that counts is met first,
            // and the older one must be left out even when it falls on a later page.
            JournalEntry ended = entry;
            ended.stripSsid = u"strip-"_s + QString::number(number - 2);
            ended.id = u"00000000-0000-4000-8000-%1"_s.arg(number - 2, 12, 10, QChar(u'0'));
            ended.outcome = ProvisionOutcome::linked;
            QVERIFY2(journal.append(ended, error), qPrintable(error));
        }
        // Entry 12 has had its first line and gets its last one after 14, so the damage lies
        // between the two lines of one entry. The second line end adds a blank line.
        if (number == 12)
            appendBytes(journal.path(), "{\"started\":\"cut short\n\n");
    }
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"journal: .* line 18 skipped"_s));
    const ProvisionJournal::Contents whole = journal.read();
    QCOMPARE(whole.entries.size(), 30);
    QCOMPARE(whole.skippedLines, 1);

    // The same line counted from the other end: 30 first lines, 10 second ones, the damaged and
    // the blank one make 42, and 42 - 18 + 1 = 25. It is expected once, however many pages the
    // reading takes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"journal: .* line 25 from the end skipped"_s));
    JournalNewestFirst newest(journal.path());
    QList<JournalEntry> read;
    int skipped = 0;
    for (bool atStart = false; !atStart;) {
        const JournalNewestFirst::Page page = newest.next(pageSize);
        QVERIFY(page.entries.size() <= pageSize);
        // A page may be short only at the start of the journal. Superseded or damaged lines must
        // be made up for by reading further back, or a short page would look like the end.
        QVERIFY(page.reachedStart || page.entries.size() == pageSize);
        read += page.entries;
        skipped += page.skippedLines;
        atStart = page.reachedStart;
        // Stops the loop if the reader hands out entries twice and never reports the start.
        QVERIFY(read.size() <= whole.entries.size());
    }
    QList<JournalEntry> newestFirst(whole.entries.rbegin(), whole.entries.rend());
    QCOMPARE(read, newestFirst);
    QCOMPARE(skipped, 1);
    // Past the start the reader stays at its end and does not begin again from the newest.
    QVERIFY(newest.next(pageSize).entries.isEmpty());
}

// A line as earlier versions wrote it, without an id, reads as before.
void ProvisionJournalTest::olderJournalStillReads() {
    QTemporaryDir folder;
    const ProvisionJournal journal(folder.filePath(u"journal.jsonl"_s));
    // The journal has no file yet, so this line makes it. Its keys leave out "id" and are
    // otherwise complete.
    appendBytes(
        journal.path(),
        R"({"account":"tech@ravlo.test","appVersion":"1.0.14","ended":"2024-05-01T10:05:47+03:00",)"
        R"("failure":"","outcome":"timedOut","routerSsid":"Home","stageSeconds":{"linking":60,)"
        R"("router":20.3,"search":2.1,"sending":3.4,"strip":12.5},"started":"2024-05-01T10:03:05+03:00",)"
        R"("stripSerial":"1A2B3C","stripSsid":"MERAK_TAP_1A2B3C"})"
        "\n");
    QString error;
    QVERIFY(journal.append(withId(ProvisionOutcome::unconfirmed, u"6f1d2a8e-0b4c-4d0e-9a51-3c7f0e2b9d11"_s,
                                  u"MERAK_TAP_4D5E6F"_s),
                           error));

    const QList<JournalEntry> entries = journal.read().entries;
    QCOMPARE(entries.size(), 2);
    // A missing id reads as an empty one, so such a line stands alone and is not taken for
    // damaged.
    QCOMPARE(entries[0].id, QString());
    QCOMPARE(entries[0].outcome, ProvisionOutcome::timedOut);
    // The members go in the order of the stages: strip, router, search, sending, linking. The line
    // has its keys in alphabetical order, so they must be matched by name, not by place.
    QCOMPARE(entries[0].stageSeconds, (StageSeconds{12.5, 20.3, 2.1, 3.4, 60}));
    QCOMPARE(entries[1].outcome, ProvisionOutcome::unconfirmed);
    // The reader from the end has to accept the older line as well, as it does not go through
    // read().
    QCOMPARE(JournalNewestFirst(journal.path()).next(5).entries.size(), 2);
}

QTEST_GUILESS_MAIN(ProvisionJournalTest)
#include "tst_provision_journal.moc"
