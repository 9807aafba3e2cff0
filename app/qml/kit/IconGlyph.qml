import QtQuick
import Ravlo

// One icon of the icon font, square.
Text {
    property string glyph
    property real size: 20

    text: glyph
    width: size
    height: size
    font.family: Theme.iconFont
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: Theme.textSecondary
}
