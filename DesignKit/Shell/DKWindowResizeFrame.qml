pragma ComponentBehavior: Bound
import QtQuick
import DesignKit

// The frameless window's resize borders: a thin band along each edge and a larger square at each corner
// that hand the window to the desktop for resizing. Off while the window is maximised or full screen.
Item {
    id: root

    // False while the window is maximised or full screen.
    property bool resizable: true
    property real band: 5
    property real corner: 12

    Accessible.ignored: true

    Repeater {
        // Edges as Qt.Edges; the cursor that belongs to them.
        model: [
            { edges: Qt.LeftEdge, cursor: Qt.SizeHorCursor },
            { edges: Qt.RightEdge, cursor: Qt.SizeHorCursor },
            { edges: Qt.TopEdge, cursor: Qt.SizeVerCursor },
            { edges: Qt.BottomEdge, cursor: Qt.SizeVerCursor },
            { edges: Qt.TopEdge | Qt.LeftEdge, cursor: Qt.SizeFDiagCursor },
            { edges: Qt.BottomEdge | Qt.RightEdge, cursor: Qt.SizeFDiagCursor },
            { edges: Qt.TopEdge | Qt.RightEdge, cursor: Qt.SizeBDiagCursor },
            { edges: Qt.BottomEdge | Qt.LeftEdge, cursor: Qt.SizeBDiagCursor }
        ]

        MouseArea {
            id: area

            required property var modelData

            readonly property bool atLeft: (modelData.edges & Qt.LeftEdge) !== 0
            readonly property bool atRight: (modelData.edges & Qt.RightEdge) !== 0
            readonly property bool atTop: (modelData.edges & Qt.TopEdge) !== 0
            readonly property bool atBottom: (modelData.edges & Qt.BottomEdge) !== 0
            readonly property bool isCorner: (atLeft || atRight) && (atTop || atBottom)

            objectName: "resize-" + modelData.edges
            x: atRight ? root.width - width : 0
            y: atBottom ? root.height - height : 0
            width: isCorner ? root.corner : (atLeft || atRight) ? root.band : root.width
            height: isCorner ? root.corner : (atTop || atBottom) ? root.band : root.height
            z: isCorner ? 1 : 0
            visible: root.resizable
            cursorShape: modelData.cursor
            hoverEnabled: true
            // The press is the border's even where the desktop cannot resize: it never falls through to the
            // content below, whose edge it covers.
            onPressed: DKWindowActions.startResize(area, area.modelData.edges)
        }
    }
}
