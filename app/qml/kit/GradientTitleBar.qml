import QtQuick
import Ravlo

// The title bar of a pushed screen: the brand gradient, a back button at the
// start, the application icon and the title. Items given as children are the
// screen's actions, in a row at the end.
Rectangle {
    id: bar

    property string title
    default property alias actions: actionRow.data

    signal back()

    implicitHeight: 60
    gradient: Theme.brandGradient

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        IconButton {
            objectName: "backButton"
            anchors.verticalCenter: parent.verticalCenter
            // The back arrow points to the start side.
            glyph: bar.LayoutMirroring.enabled ? Icons.arrowForward : Icons.arrowBack
            color: "white"
            onClicked: bar.back()
        }

        Image {
            objectName: "titleIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            source: Theme.appIcon
            sourceSize: Qt.size(60, 60)
            smooth: true
            mipmap: true
        }

        Text {
            objectName: "titleText"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.title
            color: "white"
            font.pixelSize: 18
            font.weight: Font.ExtraBold
        }
    }

    Row {
        id: actionRow

        objectName: "titleBarActions"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
