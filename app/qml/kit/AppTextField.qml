import QtQuick
import QtQuick.Templates as T
import Ravlo

// A filled, outlined text field: a white box whose border tells focus and
// error, an optional icon at the start, a label that floats above the text
// once the field has focus or text, and the error message under the box.
// Items given as children go to the end of the box (an eye button, say); they
// stay usable while the input itself is disabled. Label and icons follow the
// layout direction; with leftToRightText only the typed text runs left to
// right (a network name, a pass phrase).
Item {
    id: field

    property string label
    property string errorText
    property string leadingIcon
    property alias text: input.text
    property alias echoMode: input.echoMode
    property alias inputEnabled: input.enabled
    property alias inputMethodHints: input.inputMethodHints
    property alias input: input
    property bool leftToRightText: false
    // The field holds a password: assistive technology gets its label and
    // bullets, never the text, whether the text is shown or hidden.
    property bool secret: false
    default property alias trailingContent: trailing.data

    readonly property bool floating: input.activeFocus || input.text.length > 0
    readonly property bool hasError: errorText.length > 0
    readonly property bool rtl: LayoutMirroring.enabled
    readonly property real startSpace: leadingIcon !== "" ? 46 : 16
    readonly property real endSpace: trailing.width > 0 ? trailing.width + 8 : 16

    signal accepted

    implicitWidth: 320
    implicitHeight: box.height + (hasError ? message.implicitHeight + 6 : 0)

    Rectangle {
        id: box

        objectName: "fieldBox"

        width: parent.width
        height: Theme.fieldHeight
        radius: Theme.controlRadius
        color: Theme.surface
        border.color: Theme.fieldBorderColor(input.activeFocus, field.hasError)
        border.width: Theme.fieldBorderWidth(input.activeFocus)
        opacity: input.enabled ? 1 : 0.6
    }

    IconGlyph {
        objectName: "leadingIcon"
        anchors.left: box.left
        anchors.leftMargin: 14
        anchors.verticalCenter: box.verticalCenter
        visible: field.leadingIcon !== ""
        glyph: field.leadingIcon
        color: field.hasError ? Theme.alertText : input.activeFocus ? Theme.primary : Theme.textSecondary
        opacity: input.enabled ? 1 : 0.6
    }

    T.TextField {
        id: input

        objectName: "input"
        anchors.fill: box
        LayoutMirroring.enabled: field.rtl && !field.leftToRightText
        // Padding is not mirrored with the layout, so start and end are placed here.
        leftPadding: field.rtl ? field.endSpace : field.startSpace
        rightPadding: field.rtl ? field.startSpace : field.endSpace
        topPadding: 24
        bottomPadding: 6
        verticalAlignment: TextInput.AlignVCenter
        horizontalAlignment: TextInput.AlignLeft
        font.pixelSize: 15
        color: enabled ? Theme.textPrimary : Theme.disabledContent
        selectionColor: Qt.rgba(0.04, 0.39, 0.82, 0.3)
        selectedTextColor: Theme.textPrimary
        selectByMouse: true
        passwordCharacter: "•"
        // Screen readers name the field by its label.
        Accessible.name: field.label
        // The name a secret input gives assistive technology.
        readonly property string accessibleLabel: field.label
        onAccepted: field.accepted()
    }

    // Only for a secret: its own accessible interface, without the text.
    SecretInputAccessibility {
        input: field.secret ? input : null
    }

    Text {
        objectName: "floatingLabel"
        anchors.left: box.left
        anchors.leftMargin: field.startSpace
        width: box.width - field.startSpace - field.endSpace
        y: field.floating ? 7 : (box.height - height) / 2
        text: field.label
        font.pixelSize: field.floating ? 12 : 15
        horizontalAlignment: Text.AlignLeft
        elide: Text.ElideRight
        color: field.hasError ? Theme.alertText : input.activeFocus ? Theme.primary : Theme.textSecondary
        opacity: input.enabled ? 1 : 0.6

        Behavior on y  {
            NumberAnimation {
                duration: 120
            }
        }
        Behavior on font.pixelSize  {
            NumberAnimation {
                duration: 120
            }
        }
    }

    Item {
        id: trailing

        anchors.right: box.right
        anchors.rightMargin: 6
        anchors.verticalCenter: box.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }

    Text {
        id: message

        objectName: "errorText"
        anchors.top: box.bottom
        anchors.topMargin: 6
        anchors.left: box.left
        anchors.leftMargin: 14
        width: box.width - 28
        visible: field.hasError
        text: field.errorText
        font.pixelSize: 12
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.Wrap
        color: Theme.alertText
    }
}
