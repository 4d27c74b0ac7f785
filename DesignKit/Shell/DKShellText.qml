import QtQuick
import DesignKit

// A shell text: DKText in the role `small`, fed from the environment (bold text, density, type scale,
// font families) but with the shell's colour scheme and contrast, in the shell colour of the caller.
DKText {
    id: root

    property color shellColor: DKShell.colors.textPrimary

    role: DKTypography.Small
    tone: DKTextTone.Custom
    customColor: root.shellColor
    dark: DKShell.dark
    highContrast: DKShell.increasedContrast
    maximumLineCount: 1
    elide: Text.ElideRight
}
