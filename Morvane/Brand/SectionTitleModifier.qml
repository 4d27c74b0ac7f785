import QtQuick
import Morvane.Brand

// A section heading: "Nunito-Black" 27 on wide pages, 24 otherwise.
Text {
    property int widthClass: BrandLayout.Compact
    property int colorScheme: Brand.Light
    property real textScale: 1

    font: Brand.face("Nunito-Black", widthClass === BrandLayout.Wide ? 27 : 24, textScale)
    color: Brand.colors(colorScheme).ink
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
