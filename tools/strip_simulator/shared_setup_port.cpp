/*
 * Keeps one loopback port open exactly while some added strip is ready, as far as opening
 * succeeds. Each strip's readiness signal leads to update(), and each arriving connection goes to
 * the strip that is ready at that moment.
 */
#include "shared_setup_port.h"

#include "strip_simulator.h"

#include <QTcpSocket>

SharedSetupPort::SharedSetupPort(QObject *parent)
    : QObject(parent) {
    connect(&m_port, &LoopbackPort::connectionArrived, this, &SharedSetupPort::hand);
}

bool SharedSetupPort::reserve(quint16 port) {
    if (!m_port.reserve(port))
        return false;
    update();
    return true;
}

void SharedSetupPort::addStrip(StripSimulator *strip) {
    m_strips.append(strip);
    connect(strip, &StripSimulator::readyForSetupChanged, this, &SharedSetupPort::update);
    update();
}

StripSimulator *SharedSetupPort::readyStrip() const {
    // The first ready strip in the order of adding wins; a destroyed strip has left a null
    // pointer.
    for (const QPointer<StripSimulator> &strip : m_strips) {
        if (strip && strip->readyForSetup())
            return strip;
    }
    return nullptr;
}

void SharedSetupPort::update() {
    // Strips may be added before a port is reserved; reserve() calls this again.
    if (m_port.port() == 0)
        return;
    if (!m_port.setOpen(readyStrip() != nullptr))
        emit activity(QStringLiteral("strip setup port could not be opened: ") + m_port.errorString());
}

void SharedSetupPort::hand(QTcpSocket *socket) {
    // A connection that was waiting while the PC left the access point finds no strip.
    if (StripSimulator *strip = readyStrip()) {
        strip->takeConnection(socket);
        return;
    }
    socket->abort();
    socket->deleteLater();
}
