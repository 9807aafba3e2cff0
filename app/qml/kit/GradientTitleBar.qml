import QtQuick
import Ravlo

// The title bar of a pushed screen: the brand gradient, a back button at the
// start, the application icon and the title. The blue end of the gradient
// lies under the title, where white reads well, and the gradient runs out to
// the cyan end beyond it. Items given as children are the screen's actions,
// in a row at the end.
Rectangle {
    id: bar

    property string title
    default property alias actions: actionRow.data
    readonly property bool mirrored: LayoutMirroring.enabled
    // The part of the width, from the start edge, that stays brand blue.
    readonly property real titleSpan: width > 0 ? Math.min(1, (titleRow.width + 24) / width) : 1

    signal back

    implicitHeight: 60
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: bar.mirrored ? Theme.secondary : Theme.primary
        }
        GradientStop {
            position: bar.mirrored ? 1 - bar.titleSpan : bar.titleSpan
            color: Theme.primary
        }
        GradientStop {
            position: 1
            color: bar.mirrored ? Theme.primary : Theme.secondary
        }
    }

    Row {
        id: titleRow

        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        IconButton {
            objectName: "backButton"
            anchors.verticalCenter: parent.verticalCenter
            // The back arrow points to the start side.
            glyph: bar.mirrored ? Icons.arrowForward : Icons.arrowBack
            color: Theme.textOnPrimary
            hint: "رجوع"
            onClicked: bar.back()
        }

        Image {
            objectName: "titleIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            source: Theme.titleBarIcon
            smooth: true
        }

        Text {
            objectName: "titleText"
            anchors.verticalCenter: parent.verticalCenter
            text: bar.title
            color: Theme.textOnPrimary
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
