import QtQuick
import Ravlo

// The line between two steps of the stepper, level with their badges.
Item {
    id: connector

    property bool filled: false

    // A positioner leaves out items without height.
    implicitHeight: 28

    Rectangle {
        objectName: "connectorLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 2
        anchors.rightMargin: 2
        y: 13
        height: 2
        radius: 1
        color: connector.filled ? Theme.primary : Theme.roleColor(ProvisionLook.Neutral, 0.12)
    }
}
