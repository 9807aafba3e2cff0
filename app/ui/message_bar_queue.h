#pragma once

#include <QObject>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The floating messages of a screen, shown one at a time in the order they
// were raised. Each stays for the display time, then the next follows after a
// short gap, so the bar visibly leaves before it shows the next text.
class MessageBarQueue : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(bool error READ error NOTIFY currentChanged)
    Q_PROPERTY(int waiting READ waiting NOTIFY waitingChanged)
    Q_PROPERTY(int displayTime READ displayTime WRITE setDisplayTime NOTIFY displayTimeChanged)
    Q_PROPERTY(int gapTime READ gapTime WRITE setGapTime NOTIFY gapTimeChanged)

public:
    static constexpr int defaultDisplayTime = 4000;
    static constexpr int defaultGapTime = 250;

    explicit MessageBarQueue(QObject *parent = nullptr);

    bool showing() const { return m_showing; }
    QString text() const { return m_current.text; }
    bool error() const { return m_current.error; }
    int waiting() const { return int(m_waiting.size()); }

    int displayTime() const { return m_displayTime; }
    void setDisplayTime(int milliseconds);
    int gapTime() const { return m_gapTime; }
    void setGapTime(int milliseconds);

    // Queues a message: red for an error, green for a success.
    Q_INVOKABLE void show(const QString &text, bool error = true);
    // Hides the message on screen early; the next one follows as usual.
    Q_INVOKABLE void dismiss();

signals:
    void currentChanged();
    void waitingChanged();
    void displayTimeChanged();
    void gapTimeChanged();

private:
    struct Message {
        QString text;
        bool error = true;
    };

    void showNext();

    QQueue<Message> m_waiting;
    Message m_current;
    bool m_showing = false;
    int m_displayTime = defaultDisplayTime;
    int m_gapTime = defaultGapTime;
    QTimer m_displayTimer;
    QTimer m_gapTimer;
};
