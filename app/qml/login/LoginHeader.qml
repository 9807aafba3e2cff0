import QtQuick
import Ravlo

// The gradient band at the top of the sign-in card, rounded like the card's
// top corners; its texts read on every part of it.
Rectangle {
    id: header

    property string version

    implicitHeight: content.height + 40
    radius: Theme.cardRadius
    gradient: Theme.textBandGradient

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.radius
        gradient: Theme.textBandGradient
    }

    Column {
        id: content

        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 6

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 18
            color: Theme.lightText

            Image {
                objectName: "headerIcon"
                anchors.centerIn: parent
                width: 50
                height: 50
                source: Theme.headerIcon
                smooth: true
            }
        }

        Text {
            width: parent.width
            text: Bidi.leftToRight("Ravlo") + " — ربط المشتركات"
            color: Theme.lightText
            font.pixelSize: 22
            font.weight: Font.ExtraBold
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            objectName: "versionLine"
            width: parent.width
            text: header.version
            color: Theme.lightText
            font.pixelSize: 12
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            width: parent.width
            text: "أداة الكمبيوتر لتوصيل المشتركات الجديدة بالواي فاي وربطها بحسابك"
            color: Theme.lightText
            font.pixelSize: 13
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
