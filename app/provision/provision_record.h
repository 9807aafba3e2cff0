#pragma once

#include "journal/journal_entry.h"

#include <QString>

// The operation log's closing line of a provisioning that reached the strip:
// how it ended and how long it took in all. Empty while it has not ended
// ("unconfirmed"), and for a screen closed meanwhile, whose log is gone.
QString closingLine(ProvisionOutcome outcome, const QString &failure, qint64 totalSeconds);
