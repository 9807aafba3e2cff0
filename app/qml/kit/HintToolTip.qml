import QtQuick
import QtQuick.Templates as T
import Ravlo

// A short hint in a dark bubble of its own under the control it belongs to
// (its parent), shown while the pointer rests on it or the keyboard focus is
// on it. It always lies whole inside the window: near an edge it is pushed
// in, and a long text wraps instead of being cut.
T.ToolTip {
    id: tip

    readonly property real widest: 280

    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height + 4 : 0
    // The popup is kept this far inside the window's edges.
    margins: 8
    visible: ((parent as T.Control)?.hovered ?? false) || ((parent as T.Control)?.visualFocus ?? false)
    delay: 500
    padding: 8
    // A template popup has no size of its own: as large as its text, wrapped past the widest.
    implicitWidth: Math.min(widest, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    contentItem: Text {
        objectName: "toolTipText"
        text: tip.text
        font.pixelSize: 12
        color: Theme.toolTipText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignLeft
    }

    background: Rectangle {
        objectName: "toolTipBubble"
        radius: 6
        color: Theme.toolTipFill
    }
}
