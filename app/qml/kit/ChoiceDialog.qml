import QtQuick
import QtQuick.Templates as T
import Ravlo

// The modal two-action dialog of a ChoiceRequest: a text button that cancels,
// a filled button that confirms. Closing it any other way (Escape, a click
// outside) dismisses the question without an answer.
T.Dialog {
    id: dialog

    required property ChoiceRequest request

    objectName: "choiceDialog"
    parent: T.Overlay.overlay
    modal: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(440, parent.width - 48) : 0
    // A template dialog has no size of its own: title, message and actions.
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0) + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    padding: 24
    topPadding: 8
    title: request ? request.title : ""

    onClosed: {
        if (request && request.open)
            request.dismiss();
    }

    Connections {
        target: dialog.request
        function onOpenChanged() {
            if (dialog.request.open)
                dialog.open();
            else
                dialog.close();
        }
    }

    background: Rectangle {
        radius: 24
        color: Theme.surface
    }

    header: Text {
        objectName: "dialogTitle"
        padding: 24
        bottomPadding: 8
        text: dialog.title
        font.pixelSize: 18
        font.weight: Font.Bold
        color: Theme.textPrimary
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }

    contentItem: Text {
        objectName: "dialogMessage"
        text: dialog.request ? dialog.request.message : ""
        font.pixelSize: 14
        lineHeight: 1.4
        color: Theme.textSecondary
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }

    footer: Item {
        implicitHeight: actions.implicitHeight + 24
        implicitWidth: actions.implicitWidth + 48

        Row {
            id: actions

            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.top: parent.top
            spacing: 8

            TextButton {
                objectName: "cancelButton"
                anchors.verticalCenter: parent.verticalCenter
                text: dialog.request ? dialog.request.cancelText : ""
                onClicked: dialog.request.cancel()
            }

            FilledButton {
                objectName: "confirmButton"
                text: dialog.request ? dialog.request.confirmText : ""
                onClicked: dialog.request.confirm()
            }
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)
    }
}
