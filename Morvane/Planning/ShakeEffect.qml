import QtQuick
import Morvane.Planning

// Shakes a view sideways to show that an answer is still missing: at whole values of `progress`
// the view rests in place; from n to n + 1 it swings three times left and right by up to 8 and
// comes to rest. The caller animates `progress` (the plan views: linear, 0.4 s, and not at all
// under reduce motion); the effect never changes it.
//     transform: ShakeEffect {
//         progress: shakes
//         Behavior on progress { NumberAnimation { duration: 400 } }
//     }
Translate {
    property real progress: 0

    x: PlanningRules.shakeOffset(progress)
    y: 0
}
