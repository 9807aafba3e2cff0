/*
 * Captures output by pointing descriptors 1 and 2 at one temporary file and by recording Qt
 * messages in a handler that also passes them on. finish() undoes both and returns the two texts
 * joined. The handler is a plain function without an object, so its list lives in file-level
 * variables under a mutex, which allows for one watch at a time.
 */
#include "output_watch.h"

#include <QDir>
#include <QFile>
#include <QMutex>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QMutex messagesLock;
QStringList *recordedMessages = nullptr;
QtMessageHandler previousHandler = nullptr;

} // namespace

OutputWatch::OutputWatch() {
    m_capturePath = QDir::temp().filePath(QStringLiteral("ravlo_e2e_output_XXXXXX"));
    QByteArray pattern = QFile::encodeName(m_capturePath);
    m_capture = mkstemp(pattern.data());
    if (m_capture < 0)
        return;
    m_capturePath = QFile::decodeName(pattern);
    // Text buffered so far belongs to the real output, so it is flushed before the switch.
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOutput = dup(STDOUT_FILENO);
    m_savedError = dup(STDERR_FILENO);
    dup2(m_capture, STDOUT_FILENO);
    dup2(m_capture, STDERR_FILENO);

    const QMutexLocker locker(&messagesLock);
    recordedMessages = new QStringList;
    previousHandler = qInstallMessageHandler(&OutputWatch::recordMessage);
}

OutputWatch::~OutputWatch() {
    finish();
}

void OutputWatch::recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    {
        const QMutexLocker locker(&messagesLock);
        if (recordedMessages)
            recordedMessages->append(message);
    }
    // Called outside the lock, so a handler that logs something itself does not deadlock.
    if (previousHandler)
        previousHandler(type, context, message);
}

QString OutputWatch::finish() {
    // A repeated call, such as the destructor's, gets the stored text.
    if (m_finished || m_capture < 0)
        return m_captured;
    m_finished = true;

    QStringList messages;
    {
        const QMutexLocker locker(&messagesLock);
        qInstallMessageHandler(previousHandler);
        messages = *recordedMessages;
        delete recordedMessages;
        recordedMessages = nullptr;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(m_savedOutput, STDOUT_FILENO);
    dup2(m_savedError, STDERR_FILENO);
    close(m_savedOutput);
    close(m_savedError);
    close(m_capture);

    QFile file(m_capturePath);
    QByteArray output;
    if (file.open(QIODevice::ReadOnly))
        output = file.readAll();
    file.remove();
    std::fwrite(output.constData(), 1, std::size_t(output.size()), stderr);
    std::fflush(stderr);

    m_captured = QString::fromUtf8(output) + u'\n' + messages.join(u'\n');
    return m_captured;
}
