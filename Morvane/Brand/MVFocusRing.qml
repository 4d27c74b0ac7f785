import QtQuick
import Morvane.Brand

// The brand focus ring around a box: radius 22, 3 wide, its outer edge 6 outside the box.
//     MVFocusRing { anchors.fill: box; color: palette.fill; visible: field.activeFocus }
Item {
    id: root

    property color color

    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        anchors.margins: -6
        radius: 22
        color: "transparent"
        border.width: 3
        border.color: root.color
    }
}
