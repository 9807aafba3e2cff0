#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// Standard input read on the event loop, line by line, so that a person (or
// the program that started the world) can type commands. Unix only.
class ConsoleInput : public QObject {
    Q_OBJECT
public:
    explicit ConsoleInput(QObject *parent = nullptr);

signals:
    // One line, without its line end.
    void lineRead(const QString &line);
    // Standard input has ended; nothing more is read.
    void ended();

private:
    void read();

    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_buffer;
};
