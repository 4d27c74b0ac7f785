import QtQuick
import Morvane.Brand

// An inline notice: the title, an optional message below it, and a stripe in the tone's colour.
// Speaks "title" or "title. message" when it appears and whenever the texts change.
//     MVNotice { title: "Gerade offline"; message: model.error; tone: MVNotice.Warn }
Item {
    id: root

    enum Tone { Danger, Warn, Good, Info }

    property string title
    // The second line, or null for none. Shown as given (plain text).
    property var message: null
    property int tone: MVNotice.Info
    property int widthClass: MVEnvironment.widthClass
    property int colorScheme: MVEnvironment.colorScheme
    property real textScale: MVEnvironment.textScale

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool hasMessage: message !== null && message !== undefined
    readonly property string announcement: Brand.noticeAnnouncement(title, hasMessage ? String(message) : null)
    readonly property color stripeColor: tone === MVNotice.Danger ? colors.dangerEdge
                                        : tone === MVNotice.Warn ? colors.warn
                                        : tone === MVNotice.Good ? colors.good
                                        : colors.info

    implicitWidth: 12 + Math.max(titleText.implicitWidth, messageText.implicitWidth)
    implicitHeight: texts.implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: announcement

    Column {
        id: texts
        x: 12
        width: Math.max(0, (root.widthClass === BrandLayout.Compact ? root.width : Math.min(root.width, 692)) - 12)
        spacing: 4

        Text {
            id: titleText
            width: parent.width
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Brand.font(Brand.BodyExtraBold, root.textScale)
            color: root.colors.ink
            Accessible.ignored: true
        }
        Text {
            id: messageText
            width: parent.width
            visible: root.hasMessage
            text: root.hasMessage ? String(root.message) : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Brand.font(Brand.Body, root.textScale)
            color: root.colors.ink
            Accessible.ignored: true
        }
    }

    Rectangle {
        objectName: "stripe"
        width: 4
        height: root.height
        radius: 2
        color: root.stripeColor
    }

    Announcing {
        text: root.announcement
        shown: root.visible
    }
}
