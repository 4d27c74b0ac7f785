import QtQml
import DesignKit

// dkTypography for what is not a DKText (fields, painted text, counters): a role's font, measures
// and colour under the environment of the object this one is declared in.
//
//   DKTypographyStyle { id: style; role: DKTypography.Small }
//   TextField { font: style.font; color: style.color }
DKTypographyModifier {
    boldText: DKEnvironment.boldText
    childDensity: DKEnvironment.density === DKDensity.Child
    typeScale: DKEnvironment.typeScale
    contentFamily: DKEnvironment.fontFamilies.content ?? ""
    uiRegularFamily: DKEnvironment.fontFamilies.uiRegular ?? ""
    uiMediumFamily: DKEnvironment.fontFamilies.uiMedium ?? ""
    textLightFamily: DKEnvironment.fontFamilies.textLight ?? ""
    textFamily: DKEnvironment.fontFamilies.text ?? ""
    uiFamily: DKEnvironment.fontFamilies.ui ?? ""
    dark: DKEnvironment.colorScheme === DKAppearance.Dark
    highContrast: DKEnvironment.highContrast
}
