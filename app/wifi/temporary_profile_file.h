#pragma once

#include "left_behind_record.h"

#include <QString>

#include <stdexcept>

// The profile file could not be created or written.
class ProfileFileError : public std::runtime_error {
public:
    explicit ProfileFileError(const QString &description)
        : std::runtime_error(description.toStdString()) {}
};

// A WLAN profile document in the temporary directory, named prefix + the
// current time in milliseconds since the epoch + ".xml". It is readable by the
// current user only and removed when the object goes, on every path: a router
// profile holds the password in plain text. Before it is written it is
// entered in the record of what joins leave behind, and it leaves the record
// once it is removed, so a program that dies in between has it removed at
// its next start.
class TemporaryProfileFile {
public:
    // An empty directory stands for the system's temporary directory; an
    // empty record path keeps no record.
    TemporaryProfileFile(const QString &directory, const QString &namePrefix,
                         const QString &recordPath = QString());
    ~TemporaryProfileFile();

    TemporaryProfileFile(const TemporaryProfileFile &) = delete;
    TemporaryProfileFile &operator=(const TemporaryProfileFile &) = delete;

    // With the platform's separators, as netsh is given it.
    const QString &path() const { return m_path; }

    // Writes the document as UTF-8. Throws ProfileFileError.
    void write(const QString &document);

private:
    QString m_path;
    LeftBehindRecord m_record;
    QString m_recordEntry;
};
