import QtQuick
import Ravlo

// A tinted note: the icon at the start and the text beside it, both at the top.
Rectangle {
    id: note

    property color tone: Theme.primary
    property string iconGlyph
    property string text

    implicitHeight: Math.max(icon.height, label.implicitHeight) + 24
    radius: 12
    color: Theme.tint(tone, 0.07)
    border.color: Theme.tint(tone, 0.35)
    border.width: 1

    IconGlyph {
        id: icon

        objectName: "noteIcon"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.top: parent.top
        anchors.topMargin: 12
        glyph: note.iconGlyph
        size: 18
        color: note.tone
    }

    Text {
        id: label

        objectName: "noteText"
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.top: parent.top
        anchors.topMargin: 12
        text: note.text
        font.pixelSize: 12
        // 1.6 times the font size, not the font's own (tall) line height.
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(font.pixelSize * 1.6)
        color: Theme.textPrimary
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }
}
