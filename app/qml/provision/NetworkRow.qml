import QtQuick
import QtQuick.Templates as T
import Ravlo

// One network of the router picker, bound to a row of VisibleNetworkList:
// its name in its own direction, the bands it offers, its signal and whether
// it is secured (and a word when its name starts or ends in a space, which
// does not show). A network the strip cannot join is drawn in the alert colour.
T.AbstractButton {
    id: row

    required property int index
    required property string name
    required property string details
    required property string signalText
    required property bool secured
    required property bool usable

    implicitHeight: 64
    hoverEnabled: true
    Accessible.name: "شبكة " + name + "، " + details + "، " + signalText

    background: Rectangle {
        radius: 12
        color: Theme.primary
        opacity: row.down ? 0.12 : row.hovered ? 0.06 : 0
    }

    // The template has no content item of its own that naming parts of this one
    // would replace.
    // qmllint disable deferred-property-id
    contentItem: Item {
        // qmllint enable deferred-property-id
        IconGlyph {
            id: networkIcon

            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.wifi
            size: 22
            color: row.usable ? Theme.primary : Theme.error
        }

        Column {
            anchors.left: networkIcon.right
            anchors.leftMargin: 14
            anchors.right: signal.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "networkName"
                width: parent.width
                text: row.name
                font.pixelSize: 15
                font.weight: Font.Bold
                color: Theme.textPrimary
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }

            Text {
                objectName: "networkDetails"
                width: parent.width
                text: row.details
                font.pixelSize: 12
                color: row.usable ? Theme.textSecondary : Theme.error
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }
        }

        Text {
            id: signal

            objectName: "networkSignal"
            anchors.right: lock.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: row.signalText
            font.pixelSize: 13
            color: Theme.textSecondary
        }

        IconGlyph {
            id: lock

            objectName: "networkLock"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            glyph: row.secured ? Icons.lock : Icons.lockOpen
            size: 18
            color: Theme.textSecondary
        }
    }
}
