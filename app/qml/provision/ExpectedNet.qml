import QtQuick
import Ravlo

// Which network the PC must be on at this point: a network icon and one bold line.
Item {
    id: hint

    property string text

    objectName: "expectedNet"
    implicitHeight: Math.max(icon.height, label.implicitHeight)

    IconGlyph {
        id: icon

        anchors.left: parent.left
        anchors.top: parent.top
        glyph: Icons.lan
        size: 16
        color: Theme.navy
    }

    Text {
        id: label

        objectName: "expectedNetText"
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.top: parent.top
        text: hint.text
        font.pixelSize: 12
        font.weight: Font.Bold
        color: Theme.navy
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }
}
