import QtQuick
import QtQuick.Templates as T
import Ravlo

// One entry of a menu: its label, tinted while hovered or reached by keyboard.
T.MenuItem {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 14
    rightPadding: 14
    font.pixelSize: 14
    Accessible.name: text

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.enabled ? Theme.textPrimary : Theme.disabledContent
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: 160
        radius: 6
        color: Theme.primary
        opacity: control.down ? 0.16 : control.highlighted ? 0.08 : 0
    }
}
