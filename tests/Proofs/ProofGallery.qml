import QtQuick
import Morvane.Brand
import Morvane.Proofs
import Morvane.TodayScreen

// The proof views in their states, for the views test: own items (nothing yet, asked for, a
// photo, a note, on a closed day, open), the partner's controls and a note line.
Rectangle {
    id: root

    property var model: null
    property var items: []
    property var partnerItems: []
    property int colorScheme: Brand.Light

    width: 560
    height: column.height + 48
    color: Brand.colors(colorScheme).bg

    Column {
        id: column

        x: 24
        y: 24
        width: root.width - 48
        spacing: 20

        Repeater {
            model: root.items

            delegate: ItemWithProof {
                id: proof

                required property var modelData
                required property int index

                objectName: "proof-" + modelData.item.id
                width: column.width
                height: card.implicitHeight
                model: root.model
                item: modelData.item
                slot: index % 3
                isInteractive: modelData.interactive
                colorScheme: root.colorScheme

                ItemCardView {
                    id: card

                    objectName: "card-" + proof.modelData.item.id
                    width: proof.width
                    item: proof.modelData.item
                    slot: proof.slot
                    note: proof.item.done && proof.item.proofNote !== null ? proof.item.proofNote : null
                    trailingInset: proof.trailingInset
                    isInteractive: proof.isInteractive
                    colorScheme: root.colorScheme
                }
            }
        }
        Repeater {
            model: root.partnerItems

            delegate: Row {
                id: partnerRow

                required property var modelData

                spacing: 12
                height: 44

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: partnerRow.modelData.title
                    textFormat: Text.PlainText
                    font: Brand.font(Brand.Body, 1)
                    color: Brand.colors(root.colorScheme).ink
                }
                PartnerProofControl {
                    objectName: "partner-" + partnerRow.modelData.id
                    anchors.verticalCenter: parent.verticalCenter
                    item: partnerRow.modelData
                    partnerName: "Ben"
                    colorScheme: root.colorScheme
                }
            }
        }
        ProofNoteLine {
            objectName: "noteLine"
            width: column.width
            note: "Zehn Kilometer am Kanal entlang, bei Gegenwind und Nieselregen, und danach noch Dehnübungen. "
                  + "Morgen wieder, dann mit der neuen Jacke und hoffentlich ohne Regen."
            path: null
            caption: "Nachweis von Ben: Laufen"
            colorScheme: root.colorScheme
        }
    }
}
