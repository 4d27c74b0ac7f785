import QtQuick
import DesignKit

// A shell text: DKText in the role `small`, fed from the environment (bold text, density, type scale,
// font families, colour scheme, contrast), in the shell colour `color` of the caller.
DKText {
    id: root

    property color shellColor: DKShell.colors.textPrimary

    role: DKTypography.Small
    tone: DKTextTone.Custom
    customColor: root.shellColor
    boldText: DKEnvironment.boldText
    childDensity: DKEnvironment.density === DKDensity.Child
    typeScale: DKEnvironment.typeScale
    contentFamily: DKEnvironment.fontFamilies.content ?? ""
    uiRegularFamily: DKEnvironment.fontFamilies.uiRegular ?? ""
    uiMediumFamily: DKEnvironment.fontFamilies.uiMedium ?? ""
    textLightFamily: DKEnvironment.fontFamilies.textLight ?? ""
    textFamily: DKEnvironment.fontFamilies.text ?? ""
    uiFamily: DKEnvironment.fontFamilies.ui ?? ""
    dark: DKShell.dark
    highContrast: DKShell.increasedContrast
    maximumLineCount: 1
    elide: Text.ElideRight
}
