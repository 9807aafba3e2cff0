import QtQuick
import QtQuick.Templates as T
import Ravlo

// A round button that shows one icon. Its hint names it: the bubble shown
// while the pointer rests on it or the keyboard is on it, and the name
// screen readers say, since the icon has no words.
T.AbstractButton {
    id: control

    property string glyph
    property color color: Theme.textSecondary
    property real iconSize: 22
    property string hint

    implicitWidth: 40
    implicitHeight: 40
    // The hint needs hovering, also where the platform does not turn it on by default.
    hoverEnabled: hint.length > 0
    Accessible.role: Accessible.Button
    Accessible.name: hint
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

    HintToolTip {
        objectName: control.objectName + "ToolTip"
        text: control.hint
        visible: control.hint.length > 0 && (control.hovered || control.visualFocus)
    }
}
