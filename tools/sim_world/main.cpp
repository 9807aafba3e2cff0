// ravlo-sim-world: the cloud, strips in pairing mode and the Wi-Fi world on
// loopback, so the app can run its whole job on a machine without the real
// partners. Prints where everything listens, writes the same as a JSON file,
// then reports what happens and carries out the commands typed on its
// standard input until it is told to stop.
#include "console_input.h"
#include "demo_world.h"
#include "simulated_world.h"
#include "stop_requests.h"
#include "world_commands.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTime>

#include <cstdio>
#include <optional>

namespace {

// Flushes after every line because standard output is block-buffered when it is a pipe; a program
// that started the world would otherwise wait for the ports until the buffer filled or the process
// ended.
void print(const QString &text) {
    const QByteArray bytes = (text + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

// Writes to standard error, apart from the report on standard output, and returns the exit code so
// that main can report and leave in one statement.
int fail(const QString &message) {
    const QByteArray bytes = (QStringLiteral("ravlo-sim-world: ") + message + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    return 1;
}

// Empty, negative or non-numeric text fails the conversion. The range check has to come before the
// cast: 65536 would wrap to 0, which means any free port, instead of being refused.
std::optional<quint16> portOption(const QCommandLineParser &parser, const QString &name) {
    bool valid = false;
    const uint port = parser.value(name).toUInt(&valid);
    if (!valid || port > 65535)
        return std::nullopt;
    return quint16(port);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ravlo-sim-world"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Runs a simulated cloud, strip and Wi-Fi world on loopback for the Ravlo app."));
    parser.addHelpOption();
    const QString cloudPort = QStringLiteral("cloud-port");
    const QString stripPort = QStringLiteral("strip-port");
    const QString internetPort = QStringLiteral("internet-port");
    const QString onlineDelay = QStringLiteral("online-delay");
    const QString ignoreInput = QStringLiteral("ignore-stdin");
    const QString noHomeNetwork = QStringLiteral("no-home-network");
    const QString netshLanguage = QStringLiteral("netsh-language");
    // Filled before the options are declared, since the demo world's delay and language serve as
    // their defaults and show up in the help text.
    SimulatedWorld::Options options = SimulatedWorld::demoOptions();
    parser.addOptions({
        {cloudPort, QStringLiteral("Port of the cloud service (0: any free port)."), QStringLiteral("port"),
         QStringLiteral("0")},
        {stripPort, QStringLiteral("Port of the strip's setup service (0: any free port)."),
         QStringLiteral("port"), QStringLiteral("0")},
        {internetPort, QStringLiteral("Port standing in for the Internet probe (0: any free port)."),
         QStringLiteral("port"), QStringLiteral("0")},
        {onlineDelay, QStringLiteral("Milliseconds from the strip's acknowledgement to its router join."),
         QStringLiteral("ms"), QString::number(options.onlineDelay.count())},
        {ignoreInput, QStringLiteral("Read no commands and keep running when standard input ends.")},
        {noHomeNetwork, QStringLiteral("The PC has no usual network to go back to once it has left one.")},
        {netshLanguage,
         QStringLiteral("The Windows display language netsh prints in: %1.")
             .arg(netshLanguages().join(u", ")),
         QStringLiteral("code"), options.wifi.language},
    });
    // Ends the process itself for the help option or an unknown one, so nothing has been started
    // by then.
    parser.process(application);

    const std::optional<quint16> cloud = portOption(parser, cloudPort);
    const std::optional<quint16> strip = portOption(parser, stripPort);
    const std::optional<quint16> internet = portOption(parser, internetPort);
    bool delayValid = false;
    // A value beyond the range of int, such as 3000000000, counts as invalid just like text does;
    // 0 is accepted.
    const int delay = parser.value(onlineDelay).toInt(&delayValid);
    if (!cloud || !strip || !internet || !delayValid || delay < 0)
        return fail(
            QStringLiteral("ports are numbers from 0 to 65535 and the delay is a number of milliseconds"));
    options.cloudPort = *cloud;
    options.stripPort = *strip;
    options.internetPort = *internet;
    options.onlineDelay = std::chrono::milliseconds(delay);
    // An empty name means no usual network, so the PC stays on none after leaving one.
    if (parser.isSet(noHomeNetwork))
        options.homeSsid.clear();
    // Without the option this puts back the demo language, its default; the check below therefore
    // matters for a code that was typed.
    options.wifi.language = parser.value(netshLanguage);
    if (!netshLanguages().contains(options.wifi.language))
        return fail(QStringLiteral("netsh speaks %1, not %2")
                        .arg(netshLanguages().join(QStringLiteral(", ")), options.wifi.language));

    // Declared before the world and so destroyed after it, which keeps signal handling in place
    // while the world is taken down.
    StopRequests stopRequests;
    SimulatedWorld world(options);
    QString error;
    if (!world.start(error))
        return fail(error);
    // Must follow start(): a port given as 0 has its real number only once it is listening, and
    // the description carries those numbers.
    const QString descriptionPath = world.writeDescription(error);
    if (descriptionPath.isEmpty())
        return fail(error);

    // Connected after start(), so whatever the world emits while starting is not printed.
    QObject::connect(&world, &SimulatedWorld::activity, [](const QString &line) {
        print(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + line);
    });
    // Quitting only ends the event loop; main then returns normally and the world's destructor
    // removes its temporary directory.
    QObject::connect(&stopRequests, &StopRequests::stopRequested, &application, [](const QString &reason) {
        print(QStringLiteral("stopping (%1)").arg(reason));
        QCoreApplication::quit();
    });

    print(QStringLiteral("Ravlo simulated world is running."));
    print(world.description().text());
    // The world took its options by value, so this copy still holds the name and delay it was
    // given.
    print(QStringLiteral("usual network:       ") +
          (options.homeSsid.isEmpty()
               ? QStringLiteral("none (the PC stays on no network once it has left one)")
               : QStringLiteral("%1 (Windows joins it again %2 ms after the PC was left on no network)")
                     .arg(options.homeSsid)
                     .arg(options.homeRejoinDelay.count())));
    print(QStringLiteral("netsh language:      ") + options.wifi.language);
    for (const QString &network : DemoWorld::networksToTry())
        print(QStringLiteral("network to try:      ") + network);
    print(QStringLiteral("world description: ") + descriptionPath);
    // Stays empty when input is ignored, so an end of standard input, immediate for a background
    // run fed from /dev/null, cannot stop the world.
    std::optional<ConsoleInput> input;
    WorldCommands commands(world);
    if (parser.isSet(ignoreInput)) {
        print(QStringLiteral("Stop with Ctrl+C or SIGTERM."));
    } else {
        input.emplace();
        // The handler refers to the local command object, which is valid throughout because lines
        // arrive from the event loop that main runs below.
        QObject::connect(&*input, &ConsoleInput::lineRead, [&commands](const QString &line) {
            for (const QString &answer : commands.run(line))
                print(answer);
        });
        QObject::connect(&*input, &ConsoleInput::ended, &application, [] {
            print(QStringLiteral("stopping (end of standard input)"));
            QCoreApplication::quit();
        });
        for (const QString &line : WorldCommands::help())
            print(line);
        print(QStringLiteral("Stop with Ctrl+C, SIGTERM or by closing standard input."));
    }
    return application.exec();
}
