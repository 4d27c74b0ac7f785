import QtQuick
import DesignKit
import Morvane.Brand

// A closed day's points in one line: the count bold, then the Volltreffer remark.
Text {
    id: root

    // Rich text built from escaped pieces.
    property string line
    property int colorScheme: Brand.Light
    property real textScale: 1

    text: line
    textFormat: Text.StyledText
    wrapMode: Text.Wrap
    font: Brand.font(Brand.Body, textScale)
    color: Brand.colors(colorScheme).ink
    DKSpoken.role: Accessible.StaticText
}
