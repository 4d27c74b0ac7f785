import QtQuick

// The pose of one mascot: its centre's offset from the band's centre in blob sizes (y downward),
// its scales, rotation in degrees and opacity.
QtObject {
    property real x: 0
    property real y: 0
    property real sx: 1
    property real sy: 1
    property real rot: 0
    property real opacity: 1
}
