import QtQuick
import Morvane.Brand

// Every brand view on one page, for looking at the kit as a whole (rendered by Brand.Gallery).
// Scheme, palette and width class are set once, up here; the views are told none of them.
Item {
    id: gallery

    property int colorScheme: Brand.Light
    property string slot: "a"
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property mvPlayerPalette playerPalette: Brand.palette(slot, colorScheme)

    MVEnvironment.colorScheme: colorScheme
    MVEnvironment.playerPalette: playerPalette

    WidthClassModifier {
        id: page
        anchors.fill: parent

        ScreenModifier {
            anchors.fill: parent

            Column {
                width: parent.width
                spacing: 20

                DisplayTitleModifier {
                    width: parent.width
                    text: "Heute"
                }

                MVNotice {
                    width: parent.width
                    title: "Dein Pack steht."
                    message: "Drei Sachen. Ein Tag. Ihr zwei."
                    tone: MVNotice.Good
                }
                MVNotice {
                    width: parent.width
                    title: "Der Haken wurde zurückgesetzt. Bitte versuche es erneut."
                    tone: MVNotice.Danger
                }

                Row {
                    spacing: 8
                    MVPill { text: "+2 Punkte" }
                    MVPill { text: "Volltreffer" }
                    MVPill { text: "Serie: 4 Tage" }
                }

                MVSectionHeader {
                    width: parent.width
                    title: "Dein Pack"
                    meta: "1 von 3 erledigt"
                }

                Repeater {
                    model: [
                        { title: "Steuererklärung abschicken", slot: Brand.One, pose: "done", fill: gallery.colors.buddy1 },
                        { title: "30 Minuten laufen", slot: Brand.Two, pose: "waiting", fill: gallery.colors.buddy2 },
                        { title: "Mama anrufen", slot: Brand.Three, pose: "thumbs", fill: gallery.colors.buddy3 }
                    ]
                    delegate: CardModifier {
                        required property var modelData
                        required property int index
                        width: parent.width
                        fill: modelData.fill
                        edge: Qt.darker(modelData.fill, 1.5)
                        hovered: index === 1

                        Row {
                            width: parent.width
                            spacing: 12
                            BuddyImage {
                                slot: modelData.slot
                                pose: modelData.pose
                                size: 56
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 68
                                text: modelData.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: Brand.bodyBoldFont
                                color: gallery.colors.inkOnColor
                            }
                        }
                    }
                }

                MVHairline { width: parent.width }

                MVColumns {
                    width: parent.width
                    spans: page.widthClass === BrandLayout.Wide ? [6, 6] : page.widthClass === BrandLayout.Medium ? [4, 4] : [2, 2]

                    CardModifier {
                        fill: gallery.colors.surface
                        edge: gallery.colors.edgeCard
                        Row {
                            spacing: 12
                            AvatarView { name: "mia"; slot: "a"; size: 44 }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Mia"
                                textFormat: Text.PlainText
                                font: Brand.headlineFont
                                color: gallery.colors.ink
                            }
                        }
                    }
                    CardModifier {
                        fill: gallery.colors.surface
                        edge: gallery.colors.edgeCard
                        Row {
                            spacing: 12
                            AvatarView { name: "ßusanne"; slot: "b"; size: 44 }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Susanne"
                                textFormat: Text.PlainText
                                font: Brand.headlineFont
                                color: gallery.colors.ink
                            }
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    height: 72
                    radius: 16
                    color: gallery.colors.white
                    InputFieldBorder { anchors.fill: parent }
                    MVFocusRing { anchors.fill: parent; color: gallery.playerPalette.fill }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 16
                        text: "Das schaffe ich heute"
                        textFormat: Text.PlainText
                        font: Brand.bodyBoldFont
                        color: gallery.colors.inkMuted
                    }
                }

                ChunkyButtonStyle {
                    width: parent.width
                    text: "Pack schnüren"
                    kind: ChunkyButtonStyle.Primary
                }
                ChunkyButtonStyle {
                    width: parent.width
                    text: "Heute frei nehmen"
                    kind: ChunkyButtonStyle.Secondary
                }
                ChunkyButtonStyle {
                    width: parent.width
                    text: "Auf allen Geräten abmelden"
                    kind: ChunkyButtonStyle.Destructive
                }
                Rectangle {
                    width: parent.width
                    height: 100
                    radius: 24
                    color: gallery.playerPalette.fill
                    ChunkyButtonStyle {
                        anchors.centerIn: parent
                        width: parent.width - 32
                        text: "Jetzt antworten"
                        kind: ChunkyButtonStyle.Light
                    }
                }
                ChunkyButtonStyle {
                    width: parent.width
                    text: "Noch nicht"
                    kind: ChunkyButtonStyle.Primary
                    enabled: false
                }
                GhostButtonStyle {
                    width: parent.width
                    text: "Ohne Plan starten"
                }
            }
        }
    }
}
