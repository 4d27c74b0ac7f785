pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Morvane.Brand

// The partner's pack: "<Name> packt heute" and one coloured card per item. With `staggers` the
// cards come in one by one, 0.25 s apart; a tap shows them all. `compact` is the guard's form.
Item {
    id: root

    property string partnerName
    property var items: []          // PlanItem
    property bool playsSound: false
    property bool staggers: false
    property bool compact: false
    property bool showsHeading: true
    property bool voiceOver: false  // a screen reader is running: every card at once
    property int colorScheme: Brand.Light
    property real textScale: 1
    property int shown: 0
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property int visibleCount: (!staggers || voiceOver) ? items.length : Math.min(shown, items.length)

    implicitHeight: column.implicitHeight
    implicitWidth: column.implicitWidth

    Component.onCompleted: {
        if (playsSound)
            Sound.play(Sound.Reveal);
        if (staggers && items.length > 0)
            stagger.start();
    }

    // One timer, stopped with the view; counting past the items changes nothing visible.
    Timer {
        id: stagger
        interval: 250
        repeat: true
        onTriggered: {
            root.shown += 1;
            if (root.shown >= root.items.length)
                stop();
        }
    }

    TapHandler {
        onTapped: root.shown = Math.max(root.shown, root.items.length)
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: root.compact ? 8 : 16

        Text {
            objectName: "revealHeading"
            Layout.fillWidth: true
            visible: root.showsHeading
            text: root.partnerName + " packt heute"
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: root.colors.ink
            font: Brand.font(root.compact ? Brand.Headline : Brand.Title2, root.textScale)
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        ColumnLayout {
            objectName: "revealCards"
            Layout.fillWidth: true
            spacing: 8
            Accessible.role: Accessible.List

            Repeater {
                model: root.visibleCount
                delegate: Rectangle {
                    id: card
                    required property int index
                    readonly property var item: root.items[index]
                    objectName: "revealCard" + index
                    Layout.fillWidth: true
                    implicitHeight: cardText.implicitHeight + 2 * cardText.y
                    radius: 16
                    color: [root.colors.buddy1, root.colors.buddy2, root.colors.buddy3][Math.min(index, 2)]
                    Accessible.role: Accessible.StaticText
                    Accessible.name: cardText.text
                    opacity: 0
                    scale: 0.9
                    Component.onCompleted: { opacity = 1; scale = 1; }
                    Behavior on opacity { NumberAnimation { duration: 400 } }
                    Behavior on scale { NumberAnimation { duration: 400; easing.type: Easing.Bezier; easing.bezierCurve: [0.34, 1.56, 0.64, 1, 1, 1] } }

                    Text {
                        id: cardText
                        x: root.compact ? 8 : 16
                        y: x
                        width: parent.width - 2 * x
                        text: card.item ? card.item.title : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: root.colors.inkOnColor
                        font: Brand.font(root.compact ? Brand.Footnote : Brand.Title3, root.textScale)
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
