#pragma once

#include <QString>

// Every word netsh prints in one display language. Texts with %1 and %2
// take the values named beside them.
struct NetshLanguageTexts {
    QString code;
    QString lineStart; // put before every line's text (a direction mark)
    QString colon;     // between a label and its value
    QString gigahertz; // a band's value: %1 the number
    QChar decimalSeparator;
    // show interfaces
    QString interfaceCount; // the first line
    QString name, description, physicalAddress, interfaceType, primary, state, connected, disconnected;
    QString accessPointBssid, band, channel, networkType, infrastructure, radioType, authentication, cipher;
    QString connectionMode, profileMode, receiveRate, transmitRate, signal, profile;
    QString radioStatus, hardwareOn, softwareOn, softwareOff, hostedNetworkStatus, notAvailable;
    // show networks
    QString interfaceName, oneNetworkVisible, networksVisible /* %1 count */, encryption, noEncryption, open;
    QString bssLoad, connectedStations, channelUtilization, mediumCapacity, basicRates;
    // messages
    QString noWirelessInterface, locationFirstLine, locationPageUri, locationOpenHint, locationRunHint;
    QString locationFunctionError, elevationRequired, radioPoweredDown;
    QString profileAdded /* %1 profile, %2 interface */, profileUpdated, fileNotFound;
    QString profileDeleted /* %1 profile, %2 interface */, profileNotFound /* %1 */;
    QString connectRequestCompleted, noProfileAssigned /* %1 */, networkNotAvailable /* %1 */;
    QString disconnectCompleted /* %1 interface */, commandNotFound /* %1 */;
};

// The texts of a language code ("en", "fr", "ar"); English for any other.
const NetshLanguageTexts &netshLanguageTexts(const QString &code);
