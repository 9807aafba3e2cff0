import QtQuick
import QtQuick.Templates as T
import Ravlo

// Asks where a file goes: the proposed path in a text field the user can
// change, a filled button that saves and a text button that cancels. The
// path is typed here because a system file dialog is not part of every Qt
// the app is built with. The dialog stays open until its owner says the
// save is done (finish with no reason); a save that failed leaves the path
// in the field and the reason under it, to be corrected and saved again.
T.Dialog {
    id: dialog

    property string message
    readonly property alias path: pathField.text
    // Why the last save failed; empty while nothing failed.
    property string failure
    // A save was asked for and its owner has not answered yet.
    property bool saving: false

    // The user chose to save to `path`.
    signal saveRequested(string path)

    // Opens the dialog with the proposed path.
    function ask(proposedPath) {
        pathField.text = proposedPath;
        failure = "";
        saving = false;
        open();
        pathField.input.forceActiveFocus();
    }

    function save() {
        if (saving)
            return;
        failure = "";
        saving = true;
        saveRequested(pathField.text);
    }

    // The owner's answer to saveRequested: empty when the file was written.
    function finish(reason) {
        saving = false;
        failure = reason;
        if (reason.length === 0)
            close();
        else
            pathField.input.forceActiveFocus();
    }

    objectName: "savePathDialog"
    parent: T.Overlay.overlay
    modal: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(520, parent.width - 48) : 0
    // A template dialog has no size of its own: title, content and actions.
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0) + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    padding: 24
    topPadding: 8

    background: Rectangle {
        radius: 24
        color: Theme.surface
    }

    header: Text {
        objectName: "savePathTitle"
        padding: 24
        bottomPadding: 8
        text: dialog.title
        font.pixelSize: 18
        font.weight: Font.Bold
        color: Theme.textPrimary
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
    }

    // The template has no content item of its own that naming parts of this one
    // would replace.
    // qmllint disable deferred-property-id
    contentItem: Column {
        // qmllint enable deferred-property-id
        spacing: 14

        Text {
            objectName: "savePathMessage"
            width: parent.width
            visible: text.length > 0
            text: dialog.message
            font.pixelSize: 14
            lineHeight: 1.4
            color: Theme.textSecondary
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }

        AppTextField {
            id: pathField

            objectName: "savePathField"
            width: parent.width
            // A path reads left to right; its icon and label stay at the start.
            leftToRightText: true
            label: "مسار الملف"
            leadingIcon: Icons.folder
            errorText: dialog.failure.length > 0 ? "تعذّر الحفظ هنا: " + dialog.failure : ""
            onAccepted: dialog.save()
        }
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
                objectName: "savePathCancelButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "إلغاء"
                onClicked: dialog.close()
            }

            FilledButton {
                objectName: "savePathSaveButton"
                text: "حفظ"
                enabled: pathField.text.trim().length > 0 && !dialog.saving
                onClicked: dialog.save()
            }
        }
    }

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.32)
    }
}
