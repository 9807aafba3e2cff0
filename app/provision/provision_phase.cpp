/*
 * Turns a provisioning phase into a fixed lowercase name, with the wizard's name as the fallback.
 */
#include "provision_phase.h"

QString phaseName(ProvisionPhase phase) {
    switch (phase) {
    case ProvisionPhase::wizard:
        break;
    case ProvisionPhase::linking:
        return QStringLiteral("linking");
    case ProvisionPhase::done:
        return QStringLiteral("done");
    }
    return QStringLiteral("wizard");
}
