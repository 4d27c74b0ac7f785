import QtQuick
import Morvane.Brand

// The border every text input draws over its field: radius 16, 2 wide inside the edge.
//     InputFieldBorder { anchors.fill: field }
Rectangle {
    property int colorScheme: MVEnvironment.colorScheme

    radius: 16
    color: "transparent"
    border.width: 2
    border.color: Brand.colors(colorScheme).inputEdge
    Accessible.ignored: true
}
