#pragma once

#include <QString>

// Latin names, SSIDs and addresses inside Arabic text are set apart with
// Unicode isolates, so the bidirectional algorithm neither reorders them nor
// lets them reorder the Arabic around them ("MERAK_TAP_*" would otherwise
// read "*_MERAK_TAP", and quotes and dots would jump to the wrong side).
namespace BidiText {

// Text in the direction of its own first strong character (an SSID may be
// Arabic). Each line of a text of several lines is isolated on its own.
QString isolated(const QString &text);
// Text known to run left to right: a Latin name, a code, an address.
QString leftToRight(const QString &text);

} // namespace BidiText
