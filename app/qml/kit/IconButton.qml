import QtQuick
import QtQuick.Templates as T
import Ravlo

// A round button that shows one icon.
T.AbstractButton {
    id: control

    property string glyph
    property color color: Theme.textSecondary
    property real iconSize: 22

    implicitWidth: 40
    implicitHeight: 40
    // Enter activates a focused button as Space does.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: IconGlyph {
        glyph: control.glyph
        size: control.iconSize
        color: control.enabled ? control.color : Theme.disabledContent
    }

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: control.color
            opacity: control.down ? 0.16 : control.hovered ? 0.08 : 0
        }

        // In the icon's colour, which is chosen to show on what lies behind.
        FocusRing {
            control: control
            cornerRadius: width / 2
            gap: 1
            border.color: control.color
        }
    }
}
