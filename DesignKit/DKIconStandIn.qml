import QtQuick
import DesignKit

// Draws a kit icon as a text glyph until the kit icons are wired in. Decorative.
Text {
    id: root

    property string name
    property real size: 14 // the icon size "sm"

    text: DKTokenStandIns.glyph(name)
    textFormat: Text.PlainText
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    width: size
    height: size
    Accessible.ignored: true
}
