import QtQuick
import DesignKit

// How content enters and leaves: it fades in when `shown` turns true and out when it turns false, with the
// kit animation of `kind`. Every kind fades alike, with or without reduce motion; only the curve differs.
// Faded-out content is hidden (no input, no space in layouts, not read by assistive technologies).
Item {
    id: root

    property bool shown: true
    property int kind: DKTransitionKind.Content
    default property alias content: container.data

    implicitWidth: container.childrenRect.width
    implicitHeight: container.childrenRect.height
    visible: root.shown || container.opacity > 0

    Item {
        id: container

        anchors.fill: parent
        opacity: root.shown ? 1 : 0

        Behavior on opacity {
            DKAnimation {
                kind: root.kind
            }
        }
    }
}
