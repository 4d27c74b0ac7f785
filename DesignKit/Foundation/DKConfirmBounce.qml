import QtQuick
import DesignKit

// Plays one bounce of its content each time `value` changes (not when it is first set), as a confirmation.
// Under reduce motion nothing plays and the content is shown unchanged.
//
//   DKConfirmBounce { value: model.savedCount; DKIcon { … } }
Item {
    id: root

    property var value
    default property alias content: container.data
    readonly property bool bouncing: animator.running

    property var previous
    property bool settled: false

    function same(a, b): bool {
        if (a === b)
            return true;
        if (typeof a !== "object" || typeof b !== "object" || a === null || b === null)
            return false;
        return JSON.stringify(a) === JSON.stringify(b);
    }

    implicitWidth: container.childrenRect.width
    implicitHeight: container.childrenRect.height

    onValueChanged: {
        if (root.settled && !root.same(root.value, root.previous))
            animator.start();
        root.previous = root.value;
    }
    Component.onCompleted: {
        root.previous = root.value;
        root.settled = true;
    }

    Item {
        id: container

        anchors.fill: parent
        transform: Scale {
            origin.x: container.width / 2
            origin.y: container.height / 2
            xScale: bounce.value
            yScale: bounce.value
        }
    }

    DKKeyframeAnimator {
        id: animator

        DKKeyframeTrack {
            id: bounce

            initialValue: 1

            DKCubicKeyframe {
                value: 1.2
                duration: 0.12
            }
            DKSpringKeyframe {
                value: 1
                duration: 0.38
                spring: DKMotion.springWithDuration(0.35, 0.4)
            }
        }
    }
}
