import QtQuick
import Ravlo

// A white card with rounded corners, a light border and a soft shadow; its
// children are stacked inside, within an inner margin.
Item {
    id: card

    default property alias content: inner.data
    property color borderColor: Theme.outline
    property real borderWidth: 1
    property real padding: 20
    property alias spacing: inner.spacing

    implicitHeight: inner.implicitHeight + 2 * padding

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 3
        anchors.bottomMargin: -3
        radius: 18
        color: Qt.rgba(0.04, 0.15, 0.3, 0.07)
    }

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Theme.surface
        border.color: card.borderColor
        border.width: card.borderWidth
    }

    Column {
        id: inner

        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: 12
    }
}
