import QtQuick
import Ravlo

// A light red box with an error icon and the message in the error colour,
// darkened so it reads on the box.
Rectangle {
    id: box

    property string text

    implicitHeight: Math.max(icon.height, message.implicitHeight) + 24
    radius: 12
    color: Theme.tint(Theme.error, Theme.tintedBoxOpacity)
    border.color: Theme.tint(Theme.error, 0.35)

    IconGlyph {
        id: icon

        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.top: parent.top
        anchors.topMargin: 12
        glyph: Icons.errorOutline
        color: Theme.error
    }

    Text {
        id: message

        objectName: "errorMessage"
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.top: parent.top
        anchors.topMargin: 12
        text: box.text
        color: Theme.alertText
        font.pixelSize: 13
        font.weight: Font.DemiBold
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }
}
