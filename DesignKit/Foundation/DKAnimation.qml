import QtQuick
import DesignKit

// The kit's animation of a kind of change, following reduce motion as found in the environment each time
// it runs: the standard curve over 0.15 s under reduce motion, else the kind's own curve.
//
//   Behavior on width { DKAnimation { kind: DKTransitionKind.Section } }
DKMotionAnimation {
    id: root

    property int kind: DKTransitionKind.Section

    curve: DKMotion.animation(root.kind, root.DKEnvironment.reduceMotion)
}
