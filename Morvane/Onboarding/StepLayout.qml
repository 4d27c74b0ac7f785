import QtQuick
import QtQuick.Controls.Basic
import Morvane.Onboarding

// The body of every onboarding page: its column, and under it a centred row of its buttons;
// 64 points of margin left and right.
Item {
    id: root

    default property alias content: column.data
    property alias actions: row.data
    readonly property real s: OnboardingEnvironment.metrics.scale

    implicitHeight: column.implicitHeight + 32 * s + row.implicitHeight
    // A page on its way out takes no more presses.
    enabled: StackView.status !== StackView.Deactivating

    Column {
        id: column
        x: 64
        width: Math.max(0, root.width - 128)
        spacing: 32 * root.s
    }
    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        y: column.implicitHeight + 32 * root.s
        spacing: 16 * root.s
    }
}
