#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGINT and SIGTERM into one Qt signal on the event loop, so the world
// can stop in an orderly way. Unix only. One instance per process.
class StopRequests : public QObject {
    Q_OBJECT
public:
    explicit StopRequests(QObject *parent = nullptr);
    ~StopRequests() override;

    StopRequests(const StopRequests &) = delete;
    StopRequests &operator=(const StopRequests &) = delete;

signals:
    void stopRequested(const QString &reason);

private:
    void readSignal();

    QSocketNotifier *m_signals = nullptr;
};
