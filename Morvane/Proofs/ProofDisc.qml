import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Shapes
import Morvane.Brand

// The disc face of the own proof control, 44 wide and 47 high: a white disc over its rim (the
// slot's buddy colour darkened, showing 3 below), the quote or camera symbol on it (a spinner
// while `busy`), and with `ring` the partner's request as an ink ring around it.
Item {
    id: root

    property int slot: Brand.One
    // true: the quote symbol (a note); false: the camera (nothing yet).
    property bool quote: false
    property bool busy: false
    property bool ring: false
    property int colorScheme: Brand.Light
    property real textScale: 1

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property color buddy: slot === Brand.One ? colors.buddy1 : slot === Brand.Two ? colors.buddy2 : colors.buddy3
    readonly property color rim: Qt.rgba(buddy.r * 0.65 + colors.black.r * 0.35, buddy.g * 0.65 + colors.black.g * 0.35,
                                         buddy.b * 0.65 + colors.black.b * 0.35, 1)

    implicitWidth: 44
    implicitHeight: 47

    Rectangle {
        objectName: "rim"
        y: 3
        width: 44
        height: 44
        radius: 22
        color: root.rim
    }
    Rectangle {
        objectName: "disc"
        width: 44
        height: 44
        radius: 22
        color: root.colors.surface
    }
    Text {
        objectName: "quoteSymbol"
        x: (44 - width) / 2
        y: (44 - height) / 2 + 4
        visible: root.quote && !root.busy
        text: "“"
        textFormat: Text.PlainText
        font: Brand.face("Nunito-Black", 30, root.textScale)
        color: root.colors.ink
        Accessible.ignored: true
    }
    // The camera: a body with a bump on top and the lens.
    Shape {
        objectName: "cameraSymbol"
        x: 12
        y: 14
        width: 20
        height: 16
        scale: root.textScale
        visible: !root.quote && !root.busy

        ShapePath {
            strokeColor: root.colors.ink
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            startX: 2
            startY: 4
            PathLine { x: 6; y: 4 }
            PathLine { x: 7.5; y: 1.5 }
            PathLine { x: 12.5; y: 1.5 }
            PathLine { x: 14; y: 4 }
            PathLine { x: 18; y: 4 }
            PathLine { x: 18; y: 14.5 }
            PathLine { x: 2; y: 14.5 }
            PathLine { x: 2; y: 4 }
        }
        ShapePath {
            strokeColor: root.colors.ink
            strokeWidth: 2
            fillColor: "transparent"
            PathAngleArc { centerX: 10; centerY: 9.25; radiusX: 3.25; radiusY: 3.25; startAngle: 0; sweepAngle: 360 }
        }
    }
    QQC2.BusyIndicator {
        objectName: "spinner"
        x: (44 - width) / 2
        y: (44 - height) / 2
        width: 28
        height: 28
        visible: root.busy
        running: root.busy
    }
    // The partner asked: a ring 4 wide, 56 across, around the 44 × 47 area.
    Rectangle {
        objectName: "requestRing"
        visible: root.ring
        x: (44 - 56) / 2
        y: (47 - 56) / 2
        width: 56
        height: 56
        radius: 28
        color: "transparent"
        border.width: 4
        border.color: root.colors.ink
    }
}
