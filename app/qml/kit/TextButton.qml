import QtQuick
import QtQuick.Templates as T
import Ravlo

// A low-emphasis action: a label only, tinted when hovered or pressed.
T.Button {
    id: control

    implicitWidth: Math.max(48, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)
    padding: 10
    leftPadding: 12
    rightPadding: 12
    font.pixelSize: 14
    font.weight: Font.DemiBold
    // Screen readers say the label.
    Accessible.name: text
    // Enter activates a focused button as Space does.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: Text {
        text: control.text
        font: control.font
        color: control.enabled ? Theme.primary : Theme.disabledContent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: Theme.primary
            opacity: control.down ? 0.12 : control.hovered && control.enabled ? 0.06 : 0
        }

        FocusRing {
            control: control
            cornerRadius: 20
        }
    }
}
