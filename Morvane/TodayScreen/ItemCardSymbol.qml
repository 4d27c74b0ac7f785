import QtQuick
import QtQuick.Shapes

// The card's symbols as vector shapes in a square of `side`: "circle" (a ring), "checkmarkCircleFill"
// (a filled disc with the check cut out in `knockout`) and "starFill". Decorative.
Shape {
    id: root

    property string kind: "circle"
    property real side: 22
    property color color: "black"
    property color knockout: "transparent"

    // Five points out, five in, clockwise from the top.
    readonly property var starPoints: {
        const points = [];
        const outer = side / 2, inner = side * 0.23, cx = side / 2, cy = side * 0.53;
        for (let i = 0; i < 10; ++i) {
            const r = i % 2 === 0 ? outer : inner;
            const a = -Math.PI / 2 + i * Math.PI / 5;
            points.push(Qt.point(cx + r * Math.cos(a), cy + r * Math.sin(a)));
        }
        points.push(points[0]);
        return points;
    }

    width: side
    height: side
    Accessible.ignored: true

    ShapePath {
        // The ring and the disc.
        strokeWidth: root.kind === "circle" ? Math.max(1.5, root.side * 0.08) : -1
        strokeColor: root.kind === "circle" ? root.color : "transparent"
        fillColor: root.kind === "checkmarkCircleFill" ? root.color : "transparent"
        startX: root.side / 2
        startY: root.side * 0.06

        PathArc {
            x: root.side / 2
            y: root.side * 0.94
            radiusX: root.side * 0.44
            radiusY: root.side * 0.44
        }
        PathArc {
            x: root.side / 2
            y: root.side * 0.06
            radiusX: root.side * 0.44
            radiusY: root.side * 0.44
        }
    }
    ShapePath {
        // The check, cut out of the disc.
        strokeWidth: root.kind === "checkmarkCircleFill" ? root.side * 0.11 : -1
        strokeColor: root.kind === "checkmarkCircleFill" ? root.knockout : "transparent"
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        startX: root.side * 0.3
        startY: root.side * 0.52

        PathLine { x: root.side * 0.44; y: root.side * 0.66 }
        PathLine { x: root.side * 0.71; y: root.side * 0.36 }
    }
    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillColor: root.kind === "starFill" ? root.color : "transparent"
        joinStyle: ShapePath.RoundJoin

        PathPolyline { path: root.starPoints }
    }
}
