#pragma once

#include "process_identity.h"

#include <QList>
#include <QString>

#include <functional>

// What a join through the Wi-Fi layer may leave on the PC when its program
// dies before undoing it. Never a secret: names and a path only.
struct LeftBehind {
    QString profileName;  // a WLAN profile to remove; empty: none
    QString network;      // to leave, if the PC is still on it; empty: none
    QString documentPath; // a profile document to delete; empty: none

    bool operator==(const LeftBehind &) const = default;
};

// A small file in the application-data folder listing what the joins of
// every running instance are about to leave: each entry is written before
// the profile is added or the document is written, and removed once the
// join's own clean-up has run. An entry whose process no longer runs (told
// by its id and start) was left by a program that died first; whoever finds
// it takes it over and cleans up. Every change reads and rewrites the file
// under a lock file beside it, so instances running at once neither lose an
// entry nor take over the same one.
class LeftBehindRecord {
public:
    struct Entry {
        QString id;
        ProcessIdentity owner;
        LeftBehind what;
    };

    // An empty path keeps no record: nothing is written or found.
    explicit LeftBehindRecord(QString path);

    // Beside the journal: the user's application-data folder.
    static QString defaultPath();

    // The entry's id; empty when there is no record or it cannot be written.
    QString add(const LeftBehind &what);
    void remove(const QString &id);

    // The entries of processes that no longer run, now owned by this one.
    QList<Entry> takeOverOrphans();

    QList<Entry> entries() const;

private:
    // Reads, changes and writes the entries under the lock; false when the
    // record could not be read or written.
    bool change(const std::function<void(QList<Entry> &)> &changeEntries) const;

    QString m_path;
};
