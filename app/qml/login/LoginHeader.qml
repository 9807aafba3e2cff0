import QtQuick
import Ravlo

// The gradient band at the top of the sign-in card, rounded like the card's
// top corners.
Rectangle {
    id: header

    property string version

    implicitHeight: content.height + 40
    radius: Theme.cardRadius
    gradient: Theme.brandGradient

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.radius
        gradient: Theme.brandGradient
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
            color: "white"

            Image {
                objectName: "headerIcon"
                anchors.centerIn: parent
                width: 50
                height: 50
                source: Theme.appIcon
                sourceSize: Qt.size(104, 104)
                smooth: true
                mipmap: true
            }
        }

        Text {
            width: parent.width
            text: Bidi.leftToRight("Ravlo") + " — ربط المشتركات"
            color: "white"
            font.pixelSize: 22
            font.weight: Font.ExtraBold
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            objectName: "versionLine"
            width: parent.width
            text: header.version
            color: Qt.rgba(1, 1, 1, 0.8)
            font.pixelSize: 12
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            width: parent.width
            text: "أداة الكمبيوتر لتوصيل المشتركات الجديدة بالواي فاي وربطها بحسابك"
            color: "white"
            font.pixelSize: 13
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
