pragma ComponentBehavior: Bound
import QtQuick
import DesignKit

// Text the user can select and copy (dkCopyable): read-only, plain text, in one of the kit's
// type roles, with the kit's selection tint.
TextEdit {
    id: root

    property int role: DKTypography.Body
    property bool strong: false
    // A DKTextTone value, or undefined for the role's own colour.
    property var tone: undefined

    readonly property DKTypographyModifier modifier: DKTypographyModifier {
        role: root.role
        strong: root.strong
        tone: root.tone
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

    readOnly: true
    selectByMouse: true
    selectByKeyboard: true
    activeFocusOnPress: true
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    font: modifier.font
    color: modifier.color
    selectionColor: tokens.color(DKControlStyles.textSelectionTint)
    selectedTextColor: tokens.color("accentInk")

    DKTokenColors {
        id: tokens
    }
}
