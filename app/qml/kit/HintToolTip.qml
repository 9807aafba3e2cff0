import QtQuick
import QtQuick.Templates as T

// A short dark hint under the control it belongs to (its parent), shown
// while the pointer rests on it.
T.ToolTip {
    id: tip

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height + 4 : 0
    visible: (parent as T.Control)?.hovered ?? false
    delay: 500
    padding: 8

    contentItem: Text {
        text: tip.text
        font.pixelSize: 12
        color: "white"
    }

    background: Rectangle {
        radius: 6
        color: Qt.rgba(0.1, 0.12, 0.15, 0.92)
    }
}
