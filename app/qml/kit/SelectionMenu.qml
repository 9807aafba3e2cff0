import QtQuick
import QtQuick.Templates as T
import Ravlo

// The usual menu of a selectable text: copy the selection, select all.
T.Menu {
    id: menu

    // The text it acts on.
    required property TextEdit textItem

    objectName: "selectionMenu"
    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 6

    contentItem: ListView {
        implicitWidth: contentItem.childrenRect.width
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: false
        currentIndex: menu.currentIndex
    }

    background: Rectangle {
        implicitWidth: 172
        radius: 10
        color: Theme.surface
        border.color: Theme.outline
    }

    MenuEntry {
        objectName: "copyEntry"
        text: "نسخ"
        enabled: menu.textItem !== null && menu.textItem.selectedText !== ""
        onTriggered: menu.textItem.copy()
    }

    MenuEntry {
        objectName: "selectAllEntry"
        text: "تحديد الكل"
        onTriggered: menu.textItem.selectAll()
    }
}
