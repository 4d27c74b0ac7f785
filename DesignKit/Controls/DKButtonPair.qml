import QtQuick
import QtQuick.Layouts
import DesignKit

// Two or more buttons side by side, stacked at accessibility text sizes. The buttons stay the
// same objects when the arrangement switches.
GridLayout {
    id: root

    // From the environment.
    readonly property bool accessibilityTextSize: DKContent.accessibilityTextSize(DKEnvironment.textScale)

    columns: DKButtonStyle.stacksPair(accessibilityTextSize) ? 1 : Math.max(1, children.length)
    rowSpacing: DKButtonStyle.pairSpacing
    columnSpacing: DKButtonStyle.pairSpacing
}
