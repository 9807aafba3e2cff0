import QtQuick
import Ravlo

// The inside of a filled or outlined button: icon and label. While busy a
// spinner takes the icon's place, or the label's when there is no icon.
Item {
    id: content

    property string text
    property string iconGlyph
    property bool busy: false
    property color color
    property font font
    property color spinnerColor: color
    property real spinnerStroke: 2.4

    implicitWidth: row.implicitWidth
    implicitHeight: Math.max(row.implicitHeight, 20)

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 8

        Spinner {
            objectName: "buttonSpinner"
            anchors.verticalCenter: parent.verticalCenter
            visible: content.busy
            running: content.busy
            color: content.spinnerColor
            strokeWidth: content.spinnerStroke
        }

        IconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            visible: !content.busy && content.iconGlyph !== ""
            glyph: content.iconGlyph
            size: 18
            color: content.color
        }

        Text {
            objectName: "buttonLabel"
            anchors.verticalCenter: parent.verticalCenter
            visible: !content.busy || content.iconGlyph !== ""
            text: content.text
            font: content.font
            color: content.color
        }
    }
}
