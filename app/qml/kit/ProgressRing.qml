import QtQuick
import Ravlo

// Determinate progress: a ring filled clockwise from the top to `value`
// (0 to 1) over a faint track; children sit in its centre.
Item {
    id: ring

    property real value: 0
    property color color: Theme.primary
    property color trackColor: Qt.rgba(color.r, color.g, color.b, 0.12)
    property real strokeWidth: 4
    default property alias content: centre.data

    implicitWidth: 96
    implicitHeight: 96

    onValueChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()

    Canvas {
        id: canvas

        anchors.fill: parent
        onPaint: {
            const context = getContext("2d");
            context.reset();
            const radius = (Math.min(width, height) - ring.strokeWidth) / 2;
            context.lineWidth = ring.strokeWidth;
            context.strokeStyle = ring.trackColor;
            context.beginPath();
            context.arc(width / 2, height / 2, radius, 0, Math.PI * 2);
            context.stroke();
            const fraction = Math.max(0, Math.min(1, ring.value));
            if (fraction <= 0)
                return;
            context.strokeStyle = ring.color;
            context.beginPath();
            context.arc(width / 2, height / 2, radius, -Math.PI / 2, -Math.PI / 2 + fraction * Math.PI * 2);
            context.stroke();
        }
    }

    Item {
        id: centre

        anchors.fill: parent
    }
}
