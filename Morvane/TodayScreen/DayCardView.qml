pragma ComponentBehavior: Bound
import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.TodayScreen

// The middle of the page, by the kind of the user's day card: the waving trio without a pack,
// the free-day card, the pack card with its countdown, or the closed day's points and items.
// A new kind slides in by 8 and fades.
Item {
    id: root

    required property TodayScreenState screen
    required property bool busy
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property string kind: screen.cardKind

    implicitHeight: blocks.implicitHeight
    visible: implicitHeight > 0

    // The kind the card was last drawn with; the first one shows without a transition.
    property string drawnKind

    onKindChanged: {
        if (drawnKind.length > 0)
            appear.restart();
        drawnKind = kind;
    }

    ParallelAnimation {
        id: appear

        NumberAnimation {
            target: blocks
            property: "opacity"
            from: 0
            to: 1
            duration: root.reduceMotion ? Brand.fadeDuration : 350
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: blocks
            property: "y"
            from: root.reduceMotion ? 0 : 8
            to: 0
            duration: root.reduceMotion ? 0 : 350
            easing.type: Easing.OutCubic
        }
    }

    Column {
        id: blocks

        width: root.width
        spacing: 16

        TrioImage {
            objectName: "waveTrio"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.kind === "none"
            asset: "trio-wave"
            size: 180
            textScale: root.textScale
        }

        CardModifier {
            objectName: "offDayCard"
            width: parent.width
            visible: root.kind === "frei"
            fill: root.colors.surface
            edge: root.colors.edgeCard
            colorScheme: root.colorScheme

            Column {
                width: parent.width
                spacing: 16

                TrioImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    asset: "trio-sleep"
                    size: 120
                    textScale: root.textScale
                }
                Text {
                    objectName: "offDayText"
                    DKSpoken.role: Accessible.StaticText
                    width: parent.width
                    text: root.screen.offDayText
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font: Brand.font(Brand.Body, root.textScale)
                    color: root.colors.ink
                }
                GhostButtonStyle {
                    objectName: "backToWorkButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.screen.isSick
                    enabled: !root.busy
                    text: "Wieder fit"
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onClicked: root.screen.showsEndSick = true
                }
                GhostButtonStyle {
                    objectName: "offDaySickButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: !root.screen.isSick && root.screen.sickOptions.length > 0
                    enabled: !root.busy
                    text: "Krank melden"
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onClicked: root.screen.showsSick = true
                }
            }
        }

        // The pack card.
        Column {
            objectName: "packSection"
            width: parent.width
            visible: root.screen.showsPack
            spacing: 16

            MVPill {
                objectName: "editPill"
                visible: root.screen.isEditable && root.screen.editPill !== null && root.screen.editPill !== undefined
                text: visible ? String(root.screen.editPill) : ""
                colorScheme: root.colorScheme
                textScale: root.textScale
                Accessible.name: root.screen.editPillAccessibleName
            }
            // Each list makes its cards only while its section shows: hidden cards would follow
            // and jump with every tick.
            ItemCards {
                objectName: "ownItems"
                width: parent.width
                items: root.screen.showsPack ? root.screen.ownItems : null
                model: root.screen.model
                playerPalette: root.playerPalette
                isInteractive: true
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onToggled: id => root.screen.toggleItem(id)
                Accessible.role: Accessible.List
                Accessible.name: "Dein Pack"
                Accessible.description: root.screen.doneSummary
            }
            ChunkyButtonStyle {
                objectName: "changePackButton"
                width: parent.width
                visible: root.screen.isEditable && root.screen.canChangePack
                text: "Pack ändern"
                kind: ChunkyButtonStyle.Secondary
                playerPalette: root.playerPalette
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                onClicked: root.screen.showsComposer = true
            }
        }

        // The closed day.
        Column {
            objectName: "closedSection"
            width: parent.width
            visible: root.kind === "closed"
            spacing: 16

            PointsLine {
                objectName: "closedPointsLine"
                width: parent.width
                visible: root.screen.closedPointsLine !== null && root.screen.closedPointsLine !== undefined
                line: visible ? String(root.screen.closedPointsLine) : ""
                colorScheme: root.colorScheme
                textScale: root.textScale
            }
            ItemCards {
                width: parent.width
                visible: root.screen.showsClosedItems
                items: root.screen.showsClosedItems ? root.screen.ownItems : null
                model: root.screen.model
                playerPalette: root.playerPalette
                isInteractive: false
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
            }
        }

        Text {
            objectName: "eveningNote"
            DKSpoken.role: Accessible.StaticText
            width: parent.width
            visible: text.length > 0 && (root.kind === "frei" || root.kind === "closed" || root.screen.showsPack)
            text: root.screen.eveningText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Brand.font(Brand.Footnote, root.textScale)
            color: root.colors.inkMuted
        }
    }
}
