import QtQuick
import QtQuick.Shapes
import DesignKit

// The kit's sheen over a fill: a faint gradient from the top-leading to the bottom-trailing
// corner, inside a rounded rectangle of `radius`. Gone under reduce transparency; takes no input
// and is not read by assistive technologies.
Shape {
    id: root

    property real radius: 0

    anchors.fill: parent
    visible: DKSurfaces.showsSheenFor(DKEnvironment.reduceTransparency)
    Accessible.ignored: true

    DKTokenColors {
        id: tokens
    }

    ShapePath {
        strokeWidth: -1
        strokeColor: "transparent"
        fillGradient: LinearGradient {
            x1: root.LayoutMirroring.enabled ? root.width : 0
            y1: 0
            x2: root.LayoutMirroring.enabled ? 0 : root.width
            y2: root.height

            GradientStop {
                position: 0
                color: tokens.color("sheen")
            }
            GradientStop {
                position: 1
                color: "transparent"
            }
        }

        PathSvg {
            path: DKSurfaces.roundedRect(root.width, root.height, root.radius)
        }
    }
}
