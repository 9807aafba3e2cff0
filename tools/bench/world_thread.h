#pragma once

#include "simulated_world.h"

#include <QThread>

#include <functional>
#include <memory>

// A simulated world on a thread of its own: its cloud, strip and network gates
// answer at once instead of taking turns on the event loop being measured.
class WorldThread {
public:
    explicit WorldThread(SimulatedWorld::Options options);
    ~WorldThread();

    WorldThread(const WorldThread &) = delete;
    WorldThread &operator=(const WorldThread &) = delete;

    // Makes and starts the world on its thread; false with the reason when it
    // could not start.
    bool start(QString &error);
    // Runs job on the world's thread and returns once it has run.
    void run(const std::function<void(SimulatedWorld &)> &job);
    WorldDescription description();

private:
    void runOnThread(const std::function<void()> &job);

    SimulatedWorld::Options m_options;
    QThread m_thread;
    QObject *m_context = nullptr;            // lives on m_thread
    std::unique_ptr<SimulatedWorld> m_world; // made and destroyed on m_thread
};
