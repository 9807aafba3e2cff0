#pragma once

#include <QString>

// Text quoted inside an Arabic line that may run the other way (an SSID, a
// netsh sentence, an error from the system or the cloud, a Latin name) keeps
// its own direction: each of its lines goes between an isolate and its pop,
// so the bidirectional algorithm neither reorders it nor lets it reorder the
// Arabic around it ("MERAK_TAP_*" would otherwise read "*_MERAK_TAP", and an
// English sentence keeps its full stop at its own end). Nothing else in the
// text changes.

// Text in the direction of its own first strong character (an SSID may be Arabic).
QString bidiIsolated(const QString &text);
// Text known to run left to right: a Latin name, a code, an address.
QString bidiLeftToRight(const QString &text);
