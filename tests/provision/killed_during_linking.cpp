// A program that reaches the linking and is then killed, as the app is when
// it crashes or is ended from the task manager: the strip takes the settings,
// the cloud never sees it online, and once the countdown runs the program
// prints "linking" and waits to be killed. Argument: the journal's path.
#include "task_result.h"
#include "wizard_fixture.h"

#include <QGuiApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[]) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2)
        return 2;

    WizardFixture world;
    world.journalPath = arguments.at(1);
    // The countdown does not run out before the kill.
    world.timings.countdownSeconds = 10'000;
    world.stripAcceptsTheSettings();
    world.cloud.setReply(WizardFixture::claimPath,
                         ScriptedHttpServer::Reply::json(404, R"({"detail":"Device not found"})"));
    // Never deleted: the program must end only by being killed.
    ProvisionPageState *state = world.readyToLink().release();
    state->link();

    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (state->phase() != ProvisionPhase::linking)
            return;
        watch.stop();
        std::fputs("linking\n", stdout);
        std::fflush(stdout);
    });
    watch.start(5);
    QTimer::singleShot(std::chrono::seconds(30), [] { QCoreApplication::exit(3); });
    return QCoreApplication::exec();
}
