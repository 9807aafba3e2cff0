pragma Singleton

import QtQuick

// Code points of the icon font's glyphs used by the screens.
QtObject {
    readonly property string alternateEmail: "\ue0e6"
    readonly property string arrowBack: "\ue5c4"
    readonly property string arrowDropDown: "\ue5c5"
    readonly property string arrowForward: "\ue5c8"
    readonly property string bugReport: "\ue868"
    readonly property string check: "\ue5ca"
    readonly property string checkCircle: "\ue86c"
    readonly property string close: "\ue5cd"
    readonly property string contentCopy: "\ue14d"
    readonly property string download: "\ue2c4"
    readonly property string errorOutline: "\ue001"
    readonly property string folder: "\ue2c7"
    readonly property string history: "\ue889"
    readonly property string infoOutline: "\ue88f"
    readonly property string lan: "\ueb2f"
    readonly property string link: "\ue157"
    readonly property string lock: "\ue897"
    readonly property string lockOpen: "\ue898"
    readonly property string lockOutline: "\ue899"
    readonly property string power: "\ue63c"
    readonly property string powerOff: "\ue646"
    readonly property string refresh: "\ue5d5"
    readonly property string search: "\ue8b6"
    readonly property string settings: "\ue8b8"
    readonly property string visibility: "\ue8f4"
    readonly property string visibilityOff: "\ue8f5"
    readonly property string warningAmber: "\uf083"
    readonly property string wifi: "\ue63e"
    readonly property string wifiFind: "\ueb31"
    readonly property string wifiLock: "\ue1e1"
    readonly property string wifiOff: "\ue648"
    readonly property string wifiTethering: "\ue1e2"
}
