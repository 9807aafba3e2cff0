#pragma once

#include "wifi/wifi_types.h"

#include <QString>

// What the screen says when the PC's Wi-Fi cannot be read, in the strip step
// and in the network picker alike; empty for ok. The location message tells
// the user that the location settings page opens now: whoever shows it opens it.
QString wifiCheckMessage(WifiCheck check);
