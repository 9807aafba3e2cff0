#pragma once

#include <QString>

// Text quoted inside an Arabic line that may run the other way (an SSID, a
// netsh sentence, an error from the system or the cloud) keeps its own
// direction: each of its lines goes between a first-strong isolate and its
// pop, so an English sentence keeps its full stop at its own end. Nothing
// else in the text changes.
QString bidiIsolated(const QString &text);
