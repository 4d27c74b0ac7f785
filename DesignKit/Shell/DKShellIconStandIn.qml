pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes

// Line drawings of the window buttons' glyphs ("windowClose", "windowMinimize", "windowMaximize",
// "windowRestore"), which the kit's icon set has none of. Decorative; drawn on a 20-point grid and scaled
// to `size`. Every other icon of the shell is a kit icon drawn by DKIcon.
Item {
    id: root

    property string name
    property real size: 20 // the icon size "md"
    property color color: "black"
    property real lineWidth: 1.5

    readonly property string path: root.pathFor(root.name)

    function pathFor(icon: string): string {
        switch (icon) {
        case "windowClose":
            return "M 6.5 6.5 L 13.5 13.5 M 13.5 6.5 L 6.5 13.5";
        case "windowMinimize":
            return "M 5.5 10 H 14.5";
        case "windowMaximize":
            return "M 6 6 H 14 V 14 H 6 Z";
        case "windowRestore":
            return "M 6 8 H 12 V 14 H 6 Z M 8 8 V 6 H 14 V 12 H 12";
        default:
            return "";
        }
    }

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Shape {
        anchors.centerIn: parent
        width: 20
        height: 20
        scale: root.size / 20
        antialiasing: true
        visible: root.path.length > 0

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.lineWidth * 20 / Math.max(1, root.size)
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: root.path }
        }
    }
}
