pragma ComponentBehavior: Bound
import QtQuick
import Morvane.Brand
import Morvane.TodayScreen

// One item of the user's own pack: its mascot, kicker, title and check symbol in the slot's
// colours. An interactive card is a button that reports `toggle`; the caller ticks the item.
// The tick's jump, stars and "+1" come later; the proof controls are laid over it by the caller.
Item {
    id: root

    // A PlanItem (title, done).
    required property var item
    property int slot: Brand.One
    // The kicker text, or null.
    property var kicker: null
    property bool isInteractive: true
    // The note under the title, or null.
    property var note: null
    property real trailingInset: 0
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    readonly property bool done: item ? Boolean(item.done) : false
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property color tint: slot === Brand.One ? colors.buddy1 : slot === Brand.Two ? colors.buddy2 : colors.buddy3
    readonly property color ink: done ? colors.inkOnColor : colors.ink
    readonly property string spokenLabel: TodayScreenTexts.spokenPrefix(slot) + ": " + (item ? item.title : "")

    readonly property font titleFont: {
        const face = Brand.font(Brand.Headline, textScale);
        face.strikeout = done;
        return face;
    }

    signal toggle()

    function mix(from: color, to: color, fraction: real): color {
        return Qt.rgba(from.r + (to.r - from.r) * fraction, from.g + (to.g - from.g) * fraction,
                       from.b + (to.b - from.b) * fraction, from.a + (to.a - from.a) * fraction)
    }

    implicitHeight: card.implicitHeight
    activeFocusOnTab: isInteractive

    Accessible.role: isInteractive ? Accessible.CheckBox : Accessible.StaticText
    Accessible.name: spokenLabel
    Accessible.description: done ? "erledigt" : "offen"
    Accessible.checkable: isInteractive
    Accessible.checked: done
    Accessible.onPressAction: if (root.isInteractive) root.toggle()
    Keys.onSpacePressed: if (root.isInteractive) root.toggle()
    Keys.onReturnPressed: if (root.isInteractive) root.toggle()

    CardModifier {
        id: card

        width: root.width
        fill: root.mix(root.tint, root.colors.surface, root.done ? 0.55 : 0.22)
        edge: root.mix(root.tint, root.colors.black, 0.65)
        pressed: press.pressed
        hovered: pointer.shown
        colorScheme: root.colorScheme

        Item {
            width: parent.width
            height: Math.max(72 - 32, row.height)

            Row {
                id: row

                width: parent.width - root.trailingInset
                anchors.verticalCenter: parent.verticalCenter
                spacing: 12

                BuddyImage {
                    anchors.verticalCenter: parent.verticalCenter
                    slot: root.slot
                    pose: root.done ? "done" : "waiting"
                    size: 72
                    breathes: true
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                }
                Column {
                    width: row.width - 72 * root.textScale - check.width - 2 * row.spacing - 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4

                    Text {
                        objectName: "kicker"
                        width: parent.width
                        visible: root.kicker !== null && root.kicker !== undefined
                        text: visible ? String(root.kicker).toUpperCase() : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Brand.face("Nunito-ExtraBold", 13, root.textScale)
                        color: root.ink
                    }
                    Text {
                        objectName: "title"
                        width: parent.width
                        text: root.item ? root.item.title : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: root.titleFont
                        color: root.ink
                    }
                    Text {
                        objectName: "note"
                        width: parent.width
                        visible: root.note !== null && root.note !== undefined
                        text: visible ? "„" + String(root.note) + "“" : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font: Brand.face("Nunito-Bold", 13, root.textScale)
                        color: root.ink
                    }
                }
                Text {
                    id: check

                    anchors.verticalCenter: parent.verticalCenter
                    text: root.done ? "✔" : "○"
                    textFormat: Text.PlainText
                    font: Brand.face("Nunito-Bold", 22, root.textScale)
                    color: root.ink
                    Accessible.ignored: true
                }
            }
        }
    }

    MVPointerArea {
        id: pointer

        anchors.fill: parent
        clickable: root.isInteractive
        reduceMotion: root.reduceMotion
    }
    TapHandler {
        id: press

        enabled: root.isInteractive
        onTapped: root.toggle()
    }
}
