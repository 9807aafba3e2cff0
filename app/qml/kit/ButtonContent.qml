import QtQuick
import Ravlo

// The inside of a filled or outlined button: icon and label. While busy a
// spinner takes the icon's place, or the label's when there is no icon. A
// label wider than the button wraps onto a second line, then elides, so it
// never leaves the button.
Item {
    id: content

    property string text
    property string iconGlyph
    property bool busy: false
    property color color
    property font font
    property color spinnerColor: color
    property real spinnerStroke: 2.4

    readonly property bool markShown: busy || iconGlyph !== ""
    readonly property real markSpace: markShown ? 18 + row.spacing : 0
    // The label's width on one line, measured apart so that wrapping it does
    // not feed back. Measured by a Text laid out as the label is: a font's
    // advance (TextMetrics) can fall short of it, and the label then wraps in
    // a button wide enough for it.
    readonly property real labelWidth: Math.ceil(naturalLabel.implicitWidth) + 1

    implicitWidth: markSpace + labelWidth
    implicitHeight: Math.max(row.implicitHeight, 20)

    Text {
        id: naturalLabel

        visible: false
        font: content.font
        text: content.text
    }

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
            id: label

            objectName: "buttonLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(content.labelWidth, content.width - content.markSpace))
            visible: !content.busy || content.iconGlyph !== ""
            text: content.text
            font: content.font
            color: content.color
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
