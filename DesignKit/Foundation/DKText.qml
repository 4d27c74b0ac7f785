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

    // The environment's values by default; set one to override it for this text alone.
    property bool boldText: DKEnvironment.boldText
    property bool childDensity: DKEnvironment.density === DKDensity.Child
    property real typeScale: DKEnvironment.typeScale
    property string contentFamily: DKEnvironment.fontFamilies.content ?? ""
    property string uiRegularFamily: DKEnvironment.fontFamilies.uiRegular ?? ""
    property string uiMediumFamily: DKEnvironment.fontFamilies.uiMedium ?? ""
    property string textLightFamily: DKEnvironment.fontFamilies.textLight ?? ""
    property string textFamily: DKEnvironment.fontFamilies.text ?? ""
    property string uiFamily: DKEnvironment.fontFamilies.ui ?? ""
    property bool dark: DKEnvironment.colorScheme === DKAppearance.Dark
    property bool highContrast: DKEnvironment.highContrast

    readonly property DKTypographyModifier modifier: DKTypographyModifier {
        role: root.role
        strong: root.strong
        tone: root.tone
        customColor: root.customColor
        numeric: root.numeric
        caseSensitive: root.caseSensitive
        boldText: root.boldText
        childDensity: root.childDensity
        typeScale: root.typeScale
        contentFamily: root.contentFamily
        uiRegularFamily: root.uiRegularFamily
        uiMediumFamily: root.uiMediumFamily
        textLightFamily: root.textLightFamily
        textFamily: root.textFamily
        uiFamily: root.uiFamily
        dark: root.dark
        highContrast: root.highContrast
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
