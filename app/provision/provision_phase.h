#pragma once

#include <QString>

// Which view the provisioning screen shows: the four step cards, the linking
// countdown, or the success view.
enum class ProvisionPhase { wizard, linking, done };

QString phaseName(ProvisionPhase phase);
