import QtQuick
import Morvane.Brand

// A page title: "Nunito-Black" 45 on wide pages, 40 otherwise; at most two lines, shrinking to
// half its size before it is cut off. Give it a width.
Text {
    id: root

    property int widthClass: MVEnvironment.widthClass
    property int colorScheme: MVEnvironment.colorScheme
    property real textScale: MVEnvironment.textScale

    readonly property font fullFont: Brand.face("Nunito-Black", widthClass === BrandLayout.Wide ? 45 : 40, textScale)

    font.family: fullFont.family
    font.weight: fullFont.weight
    font.pixelSize: Brand.fittingPixelSize(text, fullFont, width, 2, 0.5)
    color: Brand.colors(colorScheme).ink
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
