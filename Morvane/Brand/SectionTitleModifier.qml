import QtQuick
import Morvane.Brand

// A section heading: "Nunito-Black" 27 on wide pages, 24 otherwise.
Text {
    property int widthClass: MVEnvironment.widthClass
    property int colorScheme: MVEnvironment.colorScheme
    property real textScale: MVEnvironment.textScale

    font: Brand.face("Nunito-Black", widthClass === BrandLayout.Wide ? 27 : 24, textScale)
    color: Brand.colors(colorScheme).ink
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
