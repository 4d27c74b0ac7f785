import QtQuick
import Morvane.Brand

// A heading row for a section: the title, and an optional muted note at the trailing end on the
// title's first baseline.
Item {
    id: root

    property string title
    // A short note, or null for none.
    property var meta: null
    property bool prominent: false
    property int widthClass: MVEnvironment.widthClass
    property int colorScheme: MVEnvironment.colorScheme
    property real textScale: MVEnvironment.textScale

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool hasMeta: meta !== null && meta !== undefined

    implicitWidth: titleText.implicitWidth + (hasMeta ? 8 + metaText.implicitWidth : 0)
    implicitHeight: Math.max(titleText.height, metaText.visible ? metaText.y + metaText.height : 0)

    Text {
        id: titleText
        objectName: "title"
        width: Math.max(0, root.width - (root.hasMeta ? metaText.implicitWidth + 8 : 0))
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: root.prominent ? Brand.face("Nunito-Black", root.widthClass === BrandLayout.Wide ? 27 : 24, root.textScale)
                             : Brand.face("Nunito-Black", root.widthClass === BrandLayout.Wide ? 22.5 : 20, root.textScale)
        color: root.colors.ink
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Text {
        id: metaText
        objectName: "meta"
        anchors.right: parent.right
        anchors.baseline: titleText.baseline
        visible: root.hasMeta
        text: root.hasMeta ? String(root.meta) : ""
        textFormat: Text.PlainText
        font: Brand.font(Brand.Footnote, root.textScale)
        color: root.colors.inkMuted
    }
}
