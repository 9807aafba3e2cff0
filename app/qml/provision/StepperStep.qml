import QtQuick
import Ravlo

// One step of the stepper: a round badge with a check mark or the step's
// digit, and the step's label under it.
Item {
    id: step

    property int number
    property string label
    property bool filled: false
    property bool checked: false
    // White on the brand colour; dark on the pale grey of a step not reached.
    readonly property color markColour: Theme.textOn(badge.color, Theme.pageBackground)

    implicitHeight: badge.height + 6 + caption.implicitHeight

    Rectangle {
        id: badge

        objectName: "stepBadge"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 28
        height: 28
        radius: 14
        color: step.filled ? Theme.primary : Theme.roleColor(ProvisionLook.Neutral, 0.12)

        IconGlyph {
            objectName: "stepCheck"
            anchors.centerIn: parent
            visible: step.checked
            glyph: Icons.check
            size: 18
            color: step.markColour
        }

        Text {
            objectName: "stepDigit"
            anchors.centerIn: parent
            visible: !step.checked
            text: step.number
            font.pixelSize: 13
            font.weight: Font.ExtraBold
            color: step.markColour
        }
    }

    Text {
        id: caption

        objectName: "stepLabel"
        anchors.top: badge.bottom
        anchors.topMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        // A label may reach under the lines beside its slot rather than wrap.
        width: parent.width * 1.5
        text: step.label
        font.pixelSize: 11
        font.weight: step.filled ? Font.Bold : Font.Normal
        color: step.filled ? Theme.navy : Theme.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
