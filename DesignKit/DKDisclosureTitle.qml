import QtQuick
import DesignKit

// The standard header of a disclosure group: a bold small text.
Text {
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    color: DKTokenStandIns.color("textPrimary")
    font.pixelSize: DKTokenStandIns.smallFontSize // stand-in: typography "small", strong
    font.weight: Font.DemiBold
}
