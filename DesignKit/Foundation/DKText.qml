pragma ComponentBehavior: Bound
import QtQuick
import DesignKit

// A text set in one of the kit's type roles (dkTypography): the role's font at a fixed size,
// tracking, an exact line height, the cap height centred in the line box, and the tone's colour.
Text {
    id: root

    property int role: DKTypography.Body
    property bool strong: false
    // A DKTextTone value, or undefined for the role's own colour.
    property var tone: undefined
    property color customColor: "transparent"
    property bool numeric: false
    property bool caseSensitive: false

    // The environment's values by default (fed by DKTypographyStyle); set one to override it for
    // this text alone.
    property alias boldText: style.boldText
    property alias childDensity: style.childDensity
    property alias typeScale: style.typeScale
    property alias contentFamily: style.contentFamily
    property alias uiRegularFamily: style.uiRegularFamily
    property alias uiMediumFamily: style.uiMediumFamily
    property alias textLightFamily: style.textLightFamily
    property alias textFamily: style.textFamily
    property alias uiFamily: style.uiFamily
    property alias dark: style.dark
    property alias highContrast: style.highContrast

    readonly property DKTypographyModifier modifier: DKTypographyStyle {
        id: style
        role: root.role
        strong: root.strong
        tone: root.tone
        customColor: root.customColor
        numeric: root.numeric
        caseSensitive: root.caseSensitive
    }

    textFormat: Text.PlainText
    font: modifier.font
    color: modifier.color
    lineHeightMode: Text.FixedHeight
    lineHeight: modifier.lineHeight
    // The offset moves the glyphs and the baseline, not the size the text takes.
    topPadding: modifier.offset
    bottomPadding: -modifier.offset
}
