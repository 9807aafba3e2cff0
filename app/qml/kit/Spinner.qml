import QtQuick
import QtQuick.Templates as T
import Ravlo

// Indeterminate progress: a rotating open arc.
T.BusyIndicator {
    id: control

    property color color: Theme.primary
    property real strokeWidth: 2.4

    implicitWidth: 18
    implicitHeight: 18
    onColorChanged: (contentItem as Canvas).requestPaint()
    onStrokeWidthChanged: (contentItem as Canvas).requestPaint()

    contentItem: Canvas {
        visible: control.running
        onPaint: {
            const context = getContext("2d");
            context.reset();
            context.lineWidth = control.strokeWidth;
            context.lineCap = "round";
            context.strokeStyle = control.color;
            const radius = (Math.min(width, height) - control.strokeWidth) / 2;
            context.beginPath();
            context.arc(width / 2, height / 2, radius, 0, Math.PI * 1.5);
            context.stroke();
        }

        RotationAnimator on rotation  {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: control.running && control.visible
        }
    }
}
