import QtQuick
import QtQuick.Templates as T
import Ravlo

// One choice of a list: a round indicator at the start, filled with the
// brand colour when chosen, and its label.
T.RadioButton {
    id: control

    implicitWidth: implicitIndicatorWidth + implicitContentWidth + leftPadding + rightPadding + spacing
    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
    padding: 8
    spacing: 12
    font.pixelSize: 14
    Accessible.name: text
    // Enter chooses a focused entry as Space does.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    background: Item {
        FocusRing {
            control: control
            cornerRadius: 8
        }
    }

    indicator: Rectangle {
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: (control.height - height) / 2
        implicitWidth: 20
        implicitHeight: 20
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: control.checked ? Theme.primary : Theme.textSecondary

        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: width / 2
            color: Theme.primary
            visible: control.checked
        }
    }

    contentItem: Text {
        leftPadding: !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: Theme.textPrimary
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
    }
}
