import QtQuick
import QtQuick.Templates as T
import Ravlo

// Shows the messages of a queue one at a time, floating above the bottom edge
// of the window: red for errors, green for successes, the text in the colour
// that reads on each.
T.Popup {
    id: bar

    required property MessageBarQueue queue

    objectName: "messageBar"
    parent: T.Overlay.overlay
    visible: queue !== null && queue.showing
    modal: false
    focus: false
    closePolicy: T.Popup.NoAutoClose
    width: parent ? Math.min(560, parent.width - 32) : 0
    // A template popup has no size of its own: as tall as its text.
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 24 : 0
    topPadding: 14
    bottomPadding: 14
    leftPadding: 16
    rightPadding: 16

    readonly property color fill: queue && queue.error ? Theme.error : Theme.success
    readonly property color textColour: queue && queue.error ? Theme.textOnError : Theme.textOnSuccess

    background: Rectangle {
        radius: Theme.messageBarRadius
        color: bar.fill
    }

    contentItem: Row {
        spacing: 12

        IconGlyph {
            objectName: "messageIcon"
            anchors.verticalCenter: parent.verticalCenter
            glyph: bar.queue && bar.queue.error ? Icons.errorOutline : Icons.checkCircle
            color: bar.textColour
        }

        Text {
            objectName: "messageText"
            anchors.verticalCenter: parent.verticalCenter
            width: bar.availableWidth - 20 - parent.spacing
            text: bar.queue ? bar.queue.text : ""
            color: bar.textColour
            font.pixelSize: 14
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
    }

    enter: Transition {
        NumberAnimation {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: 150
        }
    }
}
