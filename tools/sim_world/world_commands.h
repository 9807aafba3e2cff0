#pragma once

#include <QString>
#include <QStringList>

class SimulatedWorld;

// The lines a person can type into a running world's console, one command a
// line, and the world's answers:
//   strips          each strip, its access point and what it is doing
//   reset           every strip that left pairing mode back to factory settings
//   reset SERIAL    that strip (serial or access point name) back to factory settings
//   help            these lines
// A strip reset to factory settings forgets its settings and is back in
// pairing mode with its access point in range, ready to be provisioned again.
class WorldCommands {
public:
    explicit WorldCommands(SimulatedWorld &world);

    // Carries out one line; returns what to print. An empty line does nothing.
    QStringList run(const QString &line);

    static QStringList help();

private:
    QStringList strips() const;
    QStringList reset(const QString &which);

    SimulatedWorld &m_world;
};
