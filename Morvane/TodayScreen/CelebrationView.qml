import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit
import Morvane.Brand
import Morvane.Proofs
import Morvane.TodayScreen

// The day-done celebration, shown in a sheet over all tabs: the dancing trio, the headline and
// points, the partner line, the items to attach proofs to, and "Weiter", the only way out. The
// blocks rise into place one after another; a full hit bursts confetti 0.15 s after the sheet
// appears. Made anew for every presentation, so each starts with "Weiter" enabled.
// Each done item's row carries the own proof control, so a proof can be added right here.
Item {
    id: root

    property celebrationContent content
    property TodayModel model
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    // Presentation state; none of it goes back while the view lives.
    property bool shown: false
    property bool continued: false
    property bool burstStarted: false

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property real columnWidth: Math.min(width, 560)

    // "Weiter" was pressed: the presenter takes the sheet down.
    signal continueRequested()

    objectName: "celebrationView"

    CelebrationState {
        id: celebration

        model: root.model
        content: root.content
    }

    Rectangle {
        anchors.fill: parent
        color: root.colors.bg
    }

    Flickable {
        id: scroller

        anchors.top: parent.top
        anchors.bottom: bar.top
        width: parent.width
        contentWidth: width
        contentHeight: column.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        QQC2.ScrollBar.vertical: QQC2.ScrollBar { policy: QQC2.ScrollBar.AsNeeded }

        MVFollowFocus {
            flickable: scroller
        }

        Column {
            id: column

            x: (scroller.width - width) / 2
            y: 24
            width: root.columnWidth - 48
            spacing: 24

            CelebrationReveal {
                objectName: "revealTrio"
                index: 0
                shown: root.shown
                reduceMotion: root.reduceMotion
                width: parent.width

                DancingTrio {
                    objectName: "dancingTrio"
                    x: (parent.width - width) / 2
                    asset: "trio-cheer"
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                }
            }

            CelebrationReveal {
                objectName: "revealHeadline"
                index: 1
                shown: root.shown
                reduceMotion: root.reduceMotion
                width: parent.width

                Column {
                    width: parent.width
                    spacing: 8

                    DisplayTitleModifier {
                        objectName: "celebrationTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: root.content.title
                        colorScheme: root.colorScheme
                        textScale: root.textScale
                    }
                    Text {
                        objectName: "celebrationPoints"
                        DKSpoken.role: Accessible.StaticText
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: root.content.pointsLine
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Brand.font(Brand.Title2, root.textScale)
                        color: root.colors.ink
                    }
                    Text {
                        objectName: "celebrationPartner"
                        DKSpoken.role: Accessible.StaticText
                        width: parent.width
                        visible: root.content.partnerLine !== null && root.content.partnerLine !== undefined
                        horizontalAlignment: Text.AlignHCenter
                        text: visible ? String(root.content.partnerLine) : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Brand.font(Brand.Body, root.textScale)
                        color: root.colors.inkMuted
                    }
                }
            }

            CelebrationReveal {
                objectName: "revealProofs"
                index: 2
                shown: root.shown
                reduceMotion: root.reduceMotion
                width: parent.width
                visible: celebration.proofRows.count > 0

                Column {
                    width: parent.width
                    spacing: 8

                    Text {
                        objectName: "proofPrompt"
                        width: parent.width
                        text: "Nachweis hinzufügen?"
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Brand.font(Brand.Title2, root.textScale)
                        color: root.colors.ink
                        Accessible.role: celebration.proofPromptIsHeading ? Accessible.Heading : Accessible.StaticText
                        Accessible.name: text
                    }
                    Repeater {
                        model: celebration.proofRows

                        delegate: Item {
                            id: proofRow

                            required property int itemID
                            required property var item
                            required property int slot

                            objectName: "proofRow-" + itemID
                            width: parent.width
                            height: Math.max(44, rowTitle.implicitHeight, control.height)

                            Text {
                                id: rowTitle

                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - (control.active ? control.width + 12 : 0)
                                text: proofRow.item.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Brand.font(Brand.Body, root.textScale) // qmllint disable unqualified
                                color: root.colors.ink // qmllint disable unqualified
                            }
                            // The proof control of a done item.
                            Loader {
                                id: control

                                objectName: "proofControlSlot"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                active: proofRow.item.done // qmllint disable unqualified
                                sourceComponent: OwnProofControl {
                                    model: root.model // qmllint disable unqualified
                                    item: proofRow.item // qmllint disable unqualified
                                    slot: proofRow.slot // qmllint disable unqualified
                                    chip: ProofRules.ownChip(proofRow.item, true) // qmllint disable unqualified
                                    canChange: true
                                    partnerName: celebration.partnerName // qmllint disable unqualified
                                    colorScheme: root.colorScheme // qmllint disable unqualified
                                    playerPalette: root.playerPalette // qmllint disable unqualified
                                    textScale: root.textScale // qmllint disable unqualified
                                    reduceMotion: root.reduceMotion // qmllint disable unqualified
                                }
                            }
                        }
                    }
                    Text {
                        DKSpoken.role: Accessible.StaticText
                        width: parent.width
                        text: "Geht auch später auf Heute."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Brand.font(Brand.Footnote, root.textScale)
                        color: root.colors.inkMuted
                    }
                }
            }
        }
    }

    CelebrationReveal {
        id: bar

        objectName: "revealBar"
        index: 3
        shown: root.shown
        reduceMotion: root.reduceMotion
        anchors.bottom: parent.bottom
        width: parent.width
        height: continueButton.height + 32

        Rectangle {
            width: parent.width
            height: parent.height
            color: root.colors.bg

            ChunkyButtonStyle {
                id: continueButton

                objectName: "celebrationContinue"
                x: (parent.width - width) / 2
                y: 16
                width: Math.min(parent.width - 32, 560)
                text: "Weiter"
                kind: ChunkyButtonStyle.Primary
                playerPalette: root.playerPalette
                colorScheme: root.colorScheme
                textScale: root.textScale
                reduceMotion: root.reduceMotion
                enabled: !root.continued
                onClicked: {
                    root.continued = true;
                    root.continueRequested();
                }
            }
        }
    }

    // The burst, over everything, from 0.15 s after the sheet appeared.
    Loader {
        objectName: "confettiLayer"
        anchors.fill: parent
        active: root.content.showsConfetti && root.burstStarted
        sourceComponent: ConfettiView {
            shower: false
            colorScheme: root.colorScheme // qmllint disable unqualified
            reduceMotion: root.reduceMotion // qmllint disable unqualified
        }
    }

    // On screen: say what happened, then let the blocks rise.
    Timer {
        interval: 0
        running: true
        onTriggered: {
            BrandAnnouncer.announce(root.content.announcement);
            root.shown = true;
        }
    }
    Timer {
        objectName: "burstDelay"
        interval: 150
        running: true
        onTriggered: root.burstStarted = true
    }
}
