#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Everything the process says while the watch is on: what reaches its
// standard output and error (from this process or from a child that shares
// them) and every Qt message. What was captured is passed on to the real
// standard error when the watch ends, so nothing is lost from the test log.
class OutputWatch {
public:
    OutputWatch();
    ~OutputWatch();
    OutputWatch(const OutputWatch &) = delete;
    OutputWatch &operator=(const OutputWatch &) = delete;

    bool watching() const { return m_capture >= 0; }
    // Ends the watch; returns standard output and error, then the Qt messages.
    QString finish();

private:
    static void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

    int m_savedOutput = -1;
    int m_savedError = -1;
    int m_capture = -1;
    QString m_capturePath;
    QString m_captured;
    bool m_finished = false;
};
