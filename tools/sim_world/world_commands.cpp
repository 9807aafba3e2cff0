/*
 * Answers typed lines with lines of text. run() splits a line into words and picks the method by
 * the first word and the number of words. Nothing about the strips is kept here; each answer asks
 * them afresh.
 */
#include "world_commands.h"

#include "simulated_world.h"
#include "strip_simulator.h"

namespace {

// Pairing mode is checked first, so the router's name matters only for a strip that left it.
// Missing credentials give an empty name.
QString stateOf(const StripSimulator &strip) {
    if (strip.inPairingMode())
        return QStringLiteral("pairing mode");
    const std::optional<StripSimulator::Credentials> credentials = strip.credentials();
    const QString router = credentials ? credentials->ssid : QString();
    return strip.isOnline() ? QStringLiteral("online through \"%1\"").arg(router)
                            : QStringLiteral("offline, set up for \"%1\"").arg(router);
}

} // namespace

WorldCommands::WorldCommands(SimulatedWorld &world)
    : m_world(world) {}

QStringList WorldCommands::help() {
    return {
        QStringLiteral("commands: strips          list the strips and what each is doing"),
        QStringLiteral("          reset           every strip out of pairing mode back to factory settings"),
        QStringLiteral("          reset SERIAL    that strip back to factory settings (pairing mode)"),
        QStringLiteral("          help            these lines"),
    };
}

QStringList WorldCommands::run(const QString &line) {
    // Extra spaces do not matter: "  Reset   ab1 " gives "Reset" and "ab1". Only the command is
    // lowered; findStrip() ignores case for the serial.
    const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    const QString command = words.first().toLower();
    if (command == QLatin1String("strips") && words.size() == 1)
        return strips();
    // value(1) is empty when there is no second word, which reset() takes as "all strips". Three
    // words, as in "reset a b", end up as an unknown command.
    if (command == QLatin1String("reset") && words.size() <= 2)
        return reset(words.value(1));
    if (command == QLatin1String("help") && words.size() == 1)
        return help();
    return QStringList{QStringLiteral("unknown command \"%1\"").arg(line.simplified())} + help();
}

QStringList WorldCommands::strips() const {
    QStringList lines;
    for (const StripSimulator *strip : m_world.strips())
        lines.append(
            QStringLiteral("strip %1 (%2): %3").arg(strip->serial(), strip->ssid(), stateOf(*strip)));
    return lines;
}

// A strip named outright is reset even when it is in pairing mode already; the bare command skips
// such strips.
QStringList WorldCommands::reset(const QString &which) {
    QList<StripSimulator *> chosen;
    if (which.isEmpty()) {
        for (StripSimulator *strip : m_world.strips()) {
            if (!strip->inPairingMode())
                chosen.append(strip);
        }
        if (chosen.isEmpty())
            return {QStringLiteral("every strip is in pairing mode already")};
    } else if (StripSimulator *strip = m_world.findStrip(which)) {
        chosen.append(strip);
    } else {
        return {QStringLiteral("no strip \"%1\"; the strips are listed by: strips").arg(which)};
    }
    // The strips tell what they did on the world's console.
    for (StripSimulator *strip : chosen)
        strip->factoryReset();
    return strips();
}
