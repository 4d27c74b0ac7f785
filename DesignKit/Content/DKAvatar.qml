import QtQuick
import DesignKit

// A person's initials in a circle of `size` points. Read by `accessibilityName`; without one the
// avatar is hidden from assistive technologies.
Rectangle {
    id: root

    property string name
    property real size: 32
    // Empty: hidden from assistive technologies.
    property string accessibilityName
    readonly property string initials: DKContent.initialsOf(name)

    implicitWidth: DKContent.length(size)
    implicitHeight: implicitWidth
    radius: width / 2
    color: tokens.color("surfaceInset")
    border.width: 1
    border.color: tokens.color("borderDefault")
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityName
    Accessible.ignored: accessibilityName.length === 0

    DKTokenColors {
        id: tokens
    }

    DKText {
        anchors.centerIn: parent
        role: DKTypography.Small
        strong: true
        tone: DKTextTone.Tertiary
        text: root.initials
        Accessible.ignored: true
    }
}
