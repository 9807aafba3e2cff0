import QtQuick
import QtQuick.Templates as T
import Ravlo

// A secondary action: brand-coloured label inside a light outline.
T.Button {
    id: control

    property string iconGlyph
    property bool busy: false

    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.controlHeight, implicitContentHeight + topPadding + bottomPadding)
    topPadding: 12
    bottomPadding: 12
    leftPadding: 20
    rightPadding: 20
    font.pixelSize: 14
    font.weight: Font.Bold
    // Screen readers say the label.
    Accessible.name: text
    // Enter activates a focused button as Space does.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    contentItem: ButtonContent {
        text: control.text
        iconGlyph: control.iconGlyph
        busy: control.busy
        font: control.font
        color: control.enabled ? Theme.primary : Theme.disabledContent
        spinnerColor: Theme.primary
        spinnerStroke: 2.4
    }

    background: Rectangle {
        radius: Theme.controlRadius
        color: control.down ? Qt.rgba(0.04, 0.39, 0.82, 0.12) : control.hovered && control.enabled ? Qt.rgba(0.04, 0.39, 0.82, 0.06) : "transparent"
        border.color: Theme.outline
        border.width: 1

        FocusRing {
            control: control
            cornerRadius: parent.radius
        }
    }
}
