import QtQuick
import DesignKit

// A number animation along one of the kit's curves; stands in for the motion library.
NumberAnimation {
    property dkCurveTiming motion

    duration: motion.duration
    easing.type: Easing.BezierSpline
    easing.bezierCurve: motion.bezier
}
