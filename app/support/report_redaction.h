#pragma once

#include <QString>
#include <QStringList>

// What a support report must not give away, taken out of its text.
namespace ReportRedaction {

// Every MAC address or BSSID ("3c:77:e6:0c:45:88", also with dashes) keeps
// its first half, the maker's part: "3c:77:e6:xx:xx:xx".
QString shortenHardwareAddresses(const QString &text);

// Every occurrence of each non-empty secret becomes "[محذوف]".
QString withoutSecrets(QString text, const QStringList &secrets);

} // namespace ReportRedaction
