pragma ComponentBehavior: Bound
import QtQuick
import Morvane.Brand
import Morvane.Proofs
import Morvane.TodayScreen

// The partner's pack, one row per item, keyed by item id: done or open, the title, the joker and
// carried-day marks, the partner's proof control and, for a done item, its proof note as a line
// that opens the proof. `proofRequested` reports the user's "Zeig mal".
Column {
    id: root

    required property PlanItemListModel items
    property string partnerName
    // Whether the user can ask the partner for a proof here.
    property bool canRequest: true
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1

    readonly property brandColors colors: Brand.colors(colorScheme)

    // The id as a number, exact for every id the server gives (not a 32-bit int).
    signal proofRequested(real itemID)

    spacing: 8

    Repeater {
        model: root.items

        delegate: Column {
            id: entry

            required property real itemID
            required property var item
            required property string title
            required property bool done
            required property bool joker
            required property var carriedDay
            required property var carriedText
            required property var note

            objectName: "partnerRow-" + itemID
            width: root.width
            spacing: 4

            Row {
                id: line

                readonly property real trailingWidth: (jokerPill.visible ? jokerPill.width + spacing : 0)
                    + (carriedPill.visible ? carriedPill.width + spacing : 0)
                    + (proofControl.visible ? proofControl.width + spacing : 0)

                width: parent.width
                spacing: 8

                Accessible.role: Accessible.StaticText
                Accessible.name: entry.title + (entry.joker ? ", Joker" : "")
                                 + (entry.carriedDay !== null && entry.carriedDay !== undefined
                                        ? ", seit " + entry.carriedDay + " Tagen offen" : "")
                Accessible.description: entry.done ? "erledigt" : "offen"

                Text {
                    id: mark

                    anchors.verticalCenter: parent.verticalCenter
                    text: entry.done ? "✔" : "○"
                    textFormat: Text.PlainText
                    font: Brand.font(Brand.Body, root.textScale)
                    color: entry.done ? root.colors.good : root.colors.inkMuted
                    Accessible.ignored: true
                }
                Text {
                    id: titleText

                    objectName: "title"
                    anchors.verticalCenter: parent.verticalCenter
                    // What the mark, the pills and the proof control leave over, so a long title
                    // wraps instead of pushing the control off the row.
                    width: Math.max(0, Math.min(titleMetrics.unwrapped,
                                                line.width - mark.width - line.spacing - line.trailingWidth))
                    text: entry.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Brand.font(Brand.Body, root.textScale)
                    color: root.colors.ink
                    Accessible.ignored: true
                }
                TextMetrics {
                    id: titleMetrics

                    // The title's unwrapped width (measured apart from the wrapped text, whose
                    // own width would feed back into it).
                    readonly property real unwrapped: Math.ceil(advanceWidth) + 1

                    text: entry.title
                    font: titleText.font
                }
                MVPill {
                    id: jokerPill

                    anchors.verticalCenter: parent.verticalCenter
                    visible: entry.joker
                    text: "Joker"
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    Accessible.ignored: true
                }
                MVPill {
                    id: carriedPill

                    anchors.verticalCenter: parent.verticalCenter
                    visible: entry.carriedText !== null && entry.carriedText !== undefined
                    text: visible ? String(entry.carriedText) : ""
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                    Accessible.ignored: true
                }
                PartnerProofControl {
                    id: proofControl

                    anchors.verticalCenter: parent.verticalCenter
                    item: entry.item
                    partnerName: root.partnerName
                    canRequest: root.canRequest
                    colorScheme: root.colorScheme
                    playerPalette: root.playerPalette
                    textScale: root.textScale
                    onRequest: id => root.proofRequested(id)
                }
            }
            ProofNoteLine {
                objectName: "note"
                x: 32
                width: parent.width - 32
                visible: entry.note !== null && entry.note !== undefined
                note: visible ? String(entry.note) : ""
                path: entry.item ? entry.item.proof : null
                caption: ProofRules.partnerCaption(root.partnerName, entry.title)
                colorScheme: root.colorScheme
                playerPalette: root.playerPalette
                textScale: root.textScale
            }
        }
    }
}
