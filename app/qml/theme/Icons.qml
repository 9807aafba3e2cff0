pragma Singleton

import QtQuick

// Code points of the icon font's glyphs used by the screens.
QtObject {
    readonly property string alternateEmail: "\ue0e6"
    readonly property string arrowBack: "\ue5c4"
    readonly property string arrowForward: "\ue5c8"
    readonly property string checkCircle: "\ue86c"
    readonly property string close: "\ue5cd"
    readonly property string errorOutline: "\ue001"
    readonly property string infoOutline: "\ue88f"
    readonly property string lock: "\ue897"
    readonly property string lockOutline: "\ue899"
    readonly property string visibility: "\ue8f4"
    readonly property string visibilityOff: "\ue8f5"
}
