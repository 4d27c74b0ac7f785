pragma ComponentBehavior: Bound
import QtQuick
import DesignKit

// A heading whose lines are of similar length: it keeps the number of lines it needs at its
// width, narrowed as far as that allows, or hyphenated at compound joints or syllables when a
// word would not fit. Font, line height, colour and alignment are the caller's.
Item {
    id: root

    required property string text
    property int lineLimit: 0 // 0: no limit
    property font font
    property real lineHeight: 0 // 0: the font's own
    property color color: "black"
    property int horizontalAlignment: Text.AlignLeft

    readonly property alias form: layout.form
    readonly property alias balancedWidth: layout.balancedWidth
    readonly property alias lineCount: candidate.lineCount

    implicitWidth: layout.naturalWidth
    implicitHeight: candidate.implicitHeight

    DKBalancedHeadingLayout {
        id: layout
        content: root.text
        lineLimit: root.lineLimit
        font: root.font
        lineHeight: root.lineHeight
        availableWidth: root.width
    }

    Text {
        id: candidate
        width: layout.balancedWidth
        text: layout.text
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        horizontalAlignment: root.horizontalAlignment
        wrapMode: Text.Wrap
        maximumLineCount: root.lineLimit > 0 ? root.lineLimit : 2147483647
        elide: Text.ElideRight
        lineHeightMode: root.lineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
        lineHeight: root.lineHeight > 0 ? root.lineHeight : 1
        Accessible.ignored: true
    }

    Accessible.role: Accessible.Heading
    Accessible.name: root.text
}
