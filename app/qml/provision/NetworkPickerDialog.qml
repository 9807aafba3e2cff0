import QtQuick
import QtQuick.Templates as T
import Ravlo

// The router picker of step 2: the networks the PC sees, strongest first,
// each with its bands, signal and security. Choosing one fills the SSID field
// with its exact name and closes the picker; the list says why when it is
// empty. Opening it reads the networks again.
T.Dialog {
    id: dialog

    required property ProvisionPageState provision
    readonly property VisibleNetworkList networks: provision ? provision.networks : null

    objectName: "networkPicker"
    parent: T.Overlay.overlay
    modal: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(480, parent.width - 48) : 0
    height: parent ? Math.min(implicitHeight, parent.height - 48) : 0
    implicitHeight: header.implicitHeight + footer.implicitHeight + 2 * spacing + topPadding + bottomPadding + (networkList.visible ? Math.min(networkList.contentHeight, 420) : emptyState.implicitHeight)
    padding: 16
    topPadding: 0
    spacing: 4

    onAboutToShow: provision.refreshNetworks()

    background: Rectangle {
        radius: 24
        color: Theme.surface
    }

    header: Item {
        implicitHeight: 64

        Text {
            objectName: "pickerTitle"
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.right: refreshButton.left
            anchors.verticalCenter: parent.verticalCenter
            text: "الشبكات القريبة"
            font.pixelSize: 18
            font.weight: Font.Bold
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignLeft
        }

        Spinner {
            objectName: "networksLoading"
            anchors.centerIn: refreshButton
            visible: running
            running: dialog.networks ? dialog.networks.loading : false
        }

        IconButton {
            id: refreshButton

            objectName: "refreshNetworksButton"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.refresh
            color: Theme.primary
            hint: "تحديث قائمة الشبكات"
            visible: !(dialog.networks && dialog.networks.loading)
            onClicked: dialog.provision.refreshNetworks()
        }
    }

    // The template has no content item of its own that naming parts of this one
    // would replace.
    // qmllint disable deferred-property-id
    contentItem: Item {
        // qmllint enable deferred-property-id
        ListView {
            id: networkList

            objectName: "networkList"
            anchors.fill: parent
            visible: count > 0
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: dialog.networks

            // The delegate reaches this file's ids: the linter allows that only in bound
            // components, whose pragma Qt 6.4's qmlformat cannot write.
            // qmllint disable unqualified
            delegate: NetworkRow {
                objectName: "networkRow"
                width: networkList.width
                onClicked: {
                    dialog.provision.chooseNetwork(index);
                    dialog.close();
                }
            }
            // qmllint enable unqualified
        }

        Text {
            id: emptyState

            objectName: "networksEmptyText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 8
            visible: !networkList.visible
            topPadding: 16
            bottomPadding: 16
            text: dialog.networks && dialog.networks.emptyText !== "" ? dialog.networks.emptyText : "جارِ قراءة الشبكات القريبة..."
            font.pixelSize: 14
            lineHeight: 1.4
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }
    }

    footer: Item {
        implicitHeight: 56

        TextButton {
            objectName: "closePickerButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: "إغلاق"
            onClicked: dialog.close()
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)
    }
}
