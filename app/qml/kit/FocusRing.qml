import QtQuick
import QtQuick.Templates as T
import Ravlo

// The ring around a control that the keyboard has reached (Tab), drawn just
// outside its shape. Mouse focus draws none.
Rectangle {
    required property T.Control control
    property real cornerRadius: 0
    property real gap: 3

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -gap
    radius: cornerRadius > 0 ? cornerRadius + gap : 0
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    visible: control !== null && control.visualFocus
}
