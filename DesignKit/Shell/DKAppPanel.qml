pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import DesignKit

// The content panel beside the sidebar. Meeting the sidebar it is a raised card with rounded corners and
// a hairline border, inset from the window's top, trailing and bottom edges (the sidebar column supplies
// the leading gap); otherwise it fills its space edge to edge with square corners and no border.
Item {
    id: root

    property bool meetsSidebar: true
    default property alias content: surface.data

    // 1 meeting the sidebar, 0 not; animated with the sidebar's own change.
    property real meeting: meetsSidebar ? 1 : 0
    Behavior on meeting { DKAnimation { kind: DKTransitionKind.Section } }

    readonly property real cornerRadius: 10 * meeting

    Item {
        id: card

        objectName: "panelCard"
        anchors.fill: parent
        anchors.topMargin: DKAppShellMetrics.panelInset * root.meeting
        anchors.rightMargin: DKAppShellMetrics.panelInset * root.meeting
        anchors.bottomMargin: DKAppShellMetrics.panelInset * root.meeting
        DKProbe.name: "panel"

        Rectangle {
            id: surface

            objectName: "panelSurface"
            anchors.fill: parent
            radius: root.cornerRadius
            color: DKShell.colors.surfaceElevated
            clip: true
        }

        // The software renderer cannot clip to a rounded shape: the corners outside the card are painted
        // over in the shell's background, which is what surrounds the card.
        Repeater {
            model: root.cornerRadius > 0 ? 4 : 0

            Shape {
                id: corner

                required property int index

                readonly property real r: root.cornerRadius
                width: r
                height: r
                x: index % 2 === 0 ? 0 : card.width - r
                y: index < 2 ? 0 : card.height - r
                rotation: [0, 90, 270, 180][index]
                enabled: false

                ShapePath {
                    strokeColor: "transparent"
                    fillColor: DKShell.colors.surfaceMuted
                    startX: 0
                    startY: 0
                    PathLine { x: corner.r; y: 0 }
                    PathArc { x: 0; y: corner.r; radiusX: corner.r; radiusY: corner.r; direction: PathArc.Counterclockwise }
                    PathLine { x: 0; y: 0 }
                }
            }
        }

        Rectangle {
            objectName: "panelBorder"
            anchors.fill: parent
            radius: root.cornerRadius
            color: "transparent"
            border.width: 1
            border.color: DKShell.increasedContrast ? DKShell.colors.borderControl : DKShell.colors.borderDefault
            opacity: root.meeting
            enabled: false
        }
    }
}
