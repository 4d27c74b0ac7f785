import QtQuick
import DesignKit

// A property animation along a motion curve (a spring, a timing curve, or none, which applies the change at
// once). Works wherever a PropertyAnimation does: in a Behavior, a Transition or on its own.
//
//   Behavior on scale { DKMotionAnimation { curve: DKMotion.spring(0.25, 0.7) } }
PropertyAnimation {
    id: root

    property dkMotionCurve curve

    duration: root.curve.milliseconds
    easing: root.curve.easing
}
