import QtQuick
import QtQuick.Layouts
import DesignKit

// Two or more buttons side by side, stacked at accessibility text sizes. The buttons stay the
// same objects when the arrangement switches.
GridLayout {
    id: root

    // Stand-in until the environment's text size is wired in.
    property bool accessibilityTextSize: false

    columns: DKButtonStyle.stacksPair(accessibilityTextSize) ? 1 : Math.max(1, children.length)
    rowSpacing: DKButtonStyle.pairSpacing
    columnSpacing: DKButtonStyle.pairSpacing
}
