import QtQuick
import QtQuick.Layouts
import DesignKit

// A small tinted capsule with a one-line title in a tone. It keeps its ideal size: a long title is
// neither wrapped nor truncated. Read as its title, or as "prefix: title".
Rectangle {
    id: root

    property string title
    property int tone: DKTone.Neutral
    // Empty: none.
    property string accessibilityPrefix

    implicitWidth: label.implicitWidth + 20
    implicitHeight: label.implicitHeight + 8
    width: implicitWidth
    height: implicitHeight
    Layout.minimumWidth: implicitWidth
    Layout.maximumWidth: implicitWidth
    Layout.minimumHeight: implicitHeight
    Layout.maximumHeight: implicitHeight
    radius: height / 2
    color: tokens.color(DKTone.tint(tone))
    border.width: 1
    border.color: tokens.color("borderDefault")
    Accessible.role: Accessible.StaticText
    Accessible.name: DKContent.chipAccessibleName(title, accessibilityPrefix)

    DKTokenColors {
        id: tokens
    }

    DKText {
        id: label

        x: 10
        y: 4
        role: DKTypography.Small
        strong: true
        tone: DKTextTone.Custom
        customColor: tokens.color(DKTone.color(root.tone))
        text: root.title
        wrapMode: Text.NoWrap
        maximumLineCount: 1
        Accessible.ignored: true
    }
}
