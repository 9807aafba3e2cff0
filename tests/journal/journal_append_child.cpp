// Appends numbered entries to a journal, as one more instance of the app
// would: journal_append_child <journal> <tag> <count>. The strip SSID of each
// entry is "<tag>-<number>", so the test can tell whose line is whose.
#include "journal/provision_journal.h"
#include "journal_samples.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    const ProvisionJournal journal(arguments[1]);
    const int count = arguments[3].toInt();
    for (int number = 0; number < count; ++number) {
        JournalEntry entry = JournalSamples::entry(ProvisionOutcome::linked);
        entry.stripSsid = arguments[2] + u'-' + QString::number(number);
        // Long lines make a torn write far more likely, were appends not whole.
        entry.failure = QString(2000, u'ث');
        QString error;
        if (!journal.append(entry, error)) {
            std::fprintf(stderr, "append failed: %s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
