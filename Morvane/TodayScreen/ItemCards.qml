pragma ComponentBehavior: Bound
import QtQuick
import Morvane.Brand
import Morvane.Proofs
import Morvane.TodayScreen

// The user's own pack, one item card per item with its proof, keyed by item id: a new day
// updates the cards in place. `toggled` reports the item the user ticked or unticked.
Column {
    id: root

    required property PlanItemListModel items
    // Where the proof controls send their actions.
    property TodayModel model
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property bool isInteractive: true
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    signal toggled(int itemID)

    spacing: 16

    Repeater {
        model: root.items

        delegate: Item {
            id: entry

            required property int itemID
            required property var item
            required property int slot
            required property var kicker
            required property var note

            objectName: "itemCard-" + itemID
            width: root.width
            height: card.implicitHeight

            ItemWithProof {
                id: proof

                width: entry.width
                height: card.implicitHeight
                model: root.model
                item: entry.item
                slot: entry.slot
                isInteractive: root.isInteractive
                colorScheme: root.colorScheme
                playerPalette: root.playerPalette
                textScale: root.textScale
                reduceMotion: root.reduceMotion

                ItemCardView {
                    id: card

                    width: entry.width
                    trailingInset: proof.trailingInset
                    item: entry.item
                    slot: entry.slot
                    kicker: entry.kicker
                    note: entry.note
                    isInteractive: root.isInteractive
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    reduceMotion: root.reduceMotion
                    onToggle: root.toggled(entry.itemID)
                }
            }
        }
    }
}
