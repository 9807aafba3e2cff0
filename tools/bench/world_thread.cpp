/*
 * Owns a simulated world that is made, used and destroyed on one separate thread, with every
 * access passed there as a blocking call. start() has to come before run() and description(),
 * which dereference the world it makes.
 */
#include "world_thread.h"

WorldThread::WorldThread(SimulatedWorld::Options options)
    : m_options(std::move(options))
    , m_context(new QObject) {
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

WorldThread::~WorldThread() {
    // This must precede quit(), since a blocking call needs the thread's event loop to serve it.
    runOnThread([this] { m_world.reset(); });
    m_thread.quit();
    m_thread.wait();
    // The thread has ended: nothing else can touch its objects now.
    delete m_context;
}

bool WorldThread::start(QString &error) {
    bool started = false;
    runOnThread([this, &started, &error] {
        m_world = std::make_unique<SimulatedWorld>(m_options);
        started = m_world->start(error);
    });
    return started;
}

void WorldThread::run(const std::function<void(SimulatedWorld &)> &job) {
    runOnThread([this, &job] { job(*m_world); });
}

WorldDescription WorldThread::description() {
    WorldDescription description;
    run([&description](SimulatedWorld &world) { description = world.description(); });
    return description;
}

void WorldThread::runOnThread(const std::function<void()> &job) {
    // The caller sleeps until the job has run, so a job that called back into this class from the
    // world's thread would deadlock.
    QMetaObject::invokeMethod(m_context, job, Qt::BlockingQueuedConnection);
}
