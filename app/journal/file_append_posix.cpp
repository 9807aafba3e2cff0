/*
 * Completes the line, checks how the file ends and appends everything with one write. The file is
 * opened for reading too, because that check looks at the last byte.
 */
#include "file_append.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool endsWithLineFeed(int descriptor) {
    struct stat status {};
    // An empty file, like one that cannot be examined, counts as ended, so no blank line goes in
    // front.
    if (fstat(descriptor, &status) != 0 || status.st_size == 0)
        return true;
    char last = 0;
    return pread(descriptor, &last, 1, status.st_size - 1) != 1 || last == '\n';
}

} // namespace

bool appendLine(const QString &path, const QByteArray &line, QString &error) {
    // O_APPEND moves to the end and writes in one step, also against other processes.
    const int descriptor =
        open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        error = systemError();
        return false;
    }
    QByteArray bytes = line;
    if (!bytes.endsWith('\n'))
        bytes.append('\n');
    if (!endsWithLineFeed(descriptor))
        bytes.prepend('\n');
    ssize_t written = -1;
    // Only a write interrupted before any byte went out is repeated. Finishing a short write would
    // take a second append.
    do {
        written = write(descriptor, bytes.constData(), static_cast<size_t>(bytes.size()));
    } while (written < 0 && errno == EINTR);
    const bool whole = written == bytes.size();
    // errno is read before close, which may overwrite it.
    if (!whole)
        error = written < 0 ? systemError() : QStringLiteral("only part of the line was written");
    close(descriptor);
    return whole;
}
