import QtQuick
import QtQuick.Templates as T
import Ravlo

// The main action of a card or a form: a label in the colour that reads on
// its fill (white on the brand colour).
T.Button {
    id: control

    property string iconGlyph
    property bool busy: false
    property color fillColor: Theme.primary

    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.controlHeight, implicitContentHeight + topPadding + bottomPadding)
    topPadding: 12
    bottomPadding: 12
    leftPadding: 24
    rightPadding: 24
    font.pixelSize: 15
    font.weight: Font.ExtraBold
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
        color: control.enabled || control.busy ? Theme.textOn(control.fillColor, Theme.surface) : Theme.disabledContent
        spinnerColor: Theme.textOn(control.fillColor, Theme.surface)
        spinnerStroke: 2
    }

    background: Rectangle {
        radius: Theme.controlRadius
        // A busy button keeps its colour, dimmed, so its white spinner stays visible.
        color: control.busy ? control.fillColor : control.enabled ? control.fillColor : Theme.disabledContainer
        opacity: control.busy ? 0.7 : 1

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "white"
            opacity: control.down ? 0.16 : control.hovered && control.enabled ? 0.08 : 0
        }

        FocusRing {
            control: control
            cornerRadius: parent.radius
        }
    }
}
