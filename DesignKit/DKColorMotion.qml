import QtQuick
import DesignKit

// A colour animation along one of the kit's curves; stands in for the motion library.
ColorAnimation {
    property dkCurveTiming motion

    duration: motion.duration
    easing.type: Easing.BezierSpline
    easing.bezierCurve: motion.bezier
}
