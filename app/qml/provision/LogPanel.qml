import QtQuick
import Ravlo

// The operation log: a dark box of fixed height with a copy button and one
// selectable text that scrolls, in the platform's fixed-pitch font. A right
// click (or the menu key) opens the usual selection menu. After a new line
// the view jumps to the end once the next frame is drawn, so the newest line
// is in sight.
Rectangle {
    id: panel

    property string text
    required property string title
    // Set while a jump to the end waits for the next frame.
    property bool scrollPending: false
    readonly property color textColour: Qt.rgba(1, 1, 1, 0.7)

    signal copyRequested

    function scrollToEnd() {
        scrollPending = false;
        logScroll.contentY = Math.max(0, logScroll.contentHeight - logScroll.height);
    }

    function scrollToEndAfterFrame() {
        const window = panel.Window.window;
        if (!window) {
            // The linter takes Qt.callLater for a value; it is a function.
            Qt.callLater(scrollToEnd); // qmllint disable type
            return;
        }
        scrollPending = true;
        window.update();
    }

    objectName: "logPanel"
    implicitHeight: 160
    radius: 14
    color: Theme.navy

    Connections {
        target: panel.Window.window
        enabled: panel.scrollPending

        function onFrameSwapped() {
            panel.scrollToEnd();
        }
    }

    Text {
        id: heading

        objectName: "logHeading"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: copyButton.verticalCenter
        text: panel.title
        font.pixelSize: 12
        font.weight: Font.Bold
        color: panel.textColour
    }

    IconButton {
        id: copyButton

        objectName: "copyLogButton"
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.top: parent.top
        anchors.topMargin: 4
        implicitWidth: 32
        implicitHeight: 32
        glyph: Icons.contentCopy
        iconSize: 18
        hint: "نسخ السجل"
        color: panel.textColour
        onClicked: panel.copyRequested()
    }

    Flickable {
        id: logScroll

        objectName: "logScroll"
        anchors.top: copyButton.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        anchors.topMargin: 4
        contentWidth: width
        contentHeight: logText.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        TextEdit {
            id: logText

            objectName: "logText"
            width: logScroll.width
            text: panel.text
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            Accessible.name: panel.title
            font: SystemFonts.fixedPitch(11)
            color: panel.textColour
            selectionColor: Qt.rgba(0.07, 0.71, 0.77, 0.45)
            selectedTextColor: "white"
            horizontalAlignment: TextEdit.AlignLeft

            Keys.onPressed: event => {
                if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                    selectionMenu.popup(logText.cursorRectangle.x, logText.cursorRectangle.bottom);
                    event.accepted = true;
                }
            }

            TextLineHeight {
                document: logText.textDocument
                lineHeight: logText.font.pixelSize * 1.5
            }

            // Only the right button: selecting with the left one stays the text's own.
            MouseArea {
                objectName: "logMenuArea"
                anchors.fill: parent
                acceptedButtons: Qt.RightButton
                cursorShape: Qt.IBeamCursor
                onClicked: mouse => selectionMenu.popup(mouse.x, mouse.y)
            }

            SelectionMenu {
                id: selectionMenu

                textItem: logText
            }
        }
    }
}
