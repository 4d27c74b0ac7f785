pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes

// Stand-in: line drawings of the icons the shell shows (the kit icons "splitView", "magnifier", "xmark",
// "gear", the application's symbols "checklist" and "calendar", and the window buttons' "windowClose",
// "windowMinimize", "windowMaximize", "windowRestore") until the kit's icon images are wired in.
// Decorative; drawn on a 20-point grid and scaled to `size`.
Item {
    id: root

    property string name
    property real size: 20 // the icon size "md"
    property color color: "black"
    property real lineWidth: 1.5

    readonly property string path: root.pathFor(root.name)

    function pathFor(icon: string): string {
        switch (icon) {
        case "splitView":
            return "M 5 4 H 15 A 2.5 2.5 0 0 1 17.5 6.5 V 13.5 A 2.5 2.5 0 0 1 15 16 H 5 "
                 + "A 2.5 2.5 0 0 1 2.5 13.5 V 6.5 A 2.5 2.5 0 0 1 5 4 Z M 8 4 V 16";
        case "magnifier":
            return "M 13.5 8.5 A 5 5 0 1 1 3.5 8.5 A 5 5 0 1 1 13.5 8.5 Z M 12.2 12.2 L 16.5 16.5";
        case "xmark":
            return "M 5.5 5.5 L 14.5 14.5 M 14.5 5.5 L 5.5 14.5";
        case "gear": {
            let d = "M 12.5 10 A 2.5 2.5 0 1 1 7.5 10 A 2.5 2.5 0 1 1 12.5 10 Z "
                  + "M 15.5 10 A 5.5 5.5 0 1 1 4.5 10 A 5.5 5.5 0 1 1 15.5 10 Z";
            for (let i = 0; i < 8; ++i) {
                const a = i * Math.PI / 4;
                d += " M " + (10 + 5.5 * Math.cos(a)).toFixed(2) + " " + (10 + 5.5 * Math.sin(a)).toFixed(2)
                   + " L " + (10 + 7.8 * Math.cos(a)).toFixed(2) + " " + (10 + 7.8 * Math.sin(a)).toFixed(2);
            }
            return d;
        }
        case "checklist": {
            let d = "";
            for (const y of [5, 10, 15])
                d += "M 2.8 " + y + " L 4.3 " + (y + 1.5) + " L 7 " + (y - 1.5) + " M 10 " + y + " H 17.2 ";
            return d;
        }
        case "calendar":
            return "M 5.5 4.5 H 14.5 A 2.5 2.5 0 0 1 17 7 V 14.5 A 2.5 2.5 0 0 1 14.5 17 H 5.5 "
                 + "A 2.5 2.5 0 0 1 3 14.5 V 7 A 2.5 2.5 0 0 1 5.5 4.5 Z M 3 8.5 H 17 M 7 2.8 V 6 M 13 2.8 V 6 "
                 + "M 6.5 12 H 8 M 9.25 12 H 10.75 M 12 12 H 13.5";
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
