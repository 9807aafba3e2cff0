import QtQuick
import Ravlo

// The Wi-Fi network the PC is on right now, tinted by what it means for the
// wizard: the strip's network, another network, or none.
Rectangle {
    id: banner

    required property ProvisionPageModel pageModel
    readonly property color tone: Theme.roleColor(pageModel.bannerRole, 0.38)

    objectName: "networkBanner"
    implicitHeight: Math.max(icon.height, label.implicitHeight) + 24
    radius: 12
    color: Theme.tint(tone, Theme.tintedBoxOpacity)
    border.color: Theme.tint(tone, 0.4)
    border.width: 1

    IconGlyph {
        id: icon

        objectName: "bannerIcon"
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        glyph: Icons[banner.pageModel.bannerIcon]
        size: 18
        color: banner.tone
    }

    Text {
        id: label

        objectName: "bannerText"
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: banner.pageModel.bannerText
        font.pixelSize: 13
        font.weight: Font.Bold
        color: Theme.roleText(banner.pageModel.bannerRole, 0.38)
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }
}
