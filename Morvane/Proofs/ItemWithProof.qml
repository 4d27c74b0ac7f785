import QtQuick
import Morvane.Brand
import Morvane.Proofs

// One item of the user's own pack with its proof: the item card (given as the child) with the
// own proof control at its trailing edge, the partner's "will’s sehen" badge at its top corner,
// and the drop and paste target for a picture, live only for a done item that may be changed.
// Paste acts only in the card that has the keyboard focus. Holds no state of its own.
//     ItemWithProof {
//         id: proof
//         model: page.model; item: entry.item; slot: entry.slot; isInteractive: true
//         ItemCardView { width: proof.width; trailingInset: proof.trailingInset; ... }
//     }
Item {
    id: root

    required property TodayModel model
    // The PlanItem.
    required property var item
    property int slot: Brand.One
    property bool isInteractive: true
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    // The item card.
    default property alias card: holder.data

    readonly property var chip: ProofRules.ownChip(item, isInteractive)
    readonly property bool hasChip: chip !== null && chip !== undefined
    // The room the card keeps free at its trailing edge.
    readonly property real trailingInset: ProofRules.chipInset(chip)
    readonly property string partnerName: hasChip ? intake.partnerName : ""
    readonly property bool takesPictures: isInteractive && item !== null && Boolean(item.done)
    readonly property bool requested: ProofRules.isRequested(chip)

    objectName: "itemWithProof"
    implicitHeight: holder.childrenRect.height

    Keys.onPressed: event => {
        if (event.matches(StandardKey.Paste) && root.takesPictures && intake.paste())
            event.accepted = true;
    }

    ProofIntake {
        id: intake

        model: root.model
        itemID: root.item ? root.item.id : 0
    }

    Item {
        id: holder

        width: root.width
        height: root.height
    }

    Loader {
        objectName: "ownProofSlot"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: -2
        active: root.hasChip
        // Made beside the frames, not in the tick's: the card's tick shows in the next frame and
        // the chip a moment later, in the room the card already keeps free for it.
        asynchronous: true
        sourceComponent: OwnProofControl {
            model: root.model // qmllint disable unqualified
            item: root.item // qmllint disable unqualified
            slot: root.slot // qmllint disable unqualified
            chip: root.chip // qmllint disable unqualified
            canChange: root.isInteractive // qmllint disable unqualified
            partnerName: root.partnerName // qmllint disable unqualified
            colorScheme: root.colorScheme // qmllint disable unqualified
            playerPalette: root.playerPalette // qmllint disable unqualified
            textScale: root.textScale // qmllint disable unqualified
            reduceMotion: root.reduceMotion // qmllint disable unqualified
        }
    }

    Rectangle {
        objectName: "requestBadge"
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: -12
        visible: root.requested
        width: badgeText.implicitWidth + 24
        height: badgeText.implicitHeight + 8
        radius: height / 2
        color: Brand.colors(root.colorScheme).ink
        Accessible.ignored: true

        Text {
            id: badgeText

            anchors.centerIn: parent
            text: root.requested ? ProofRules.requestLine(root.partnerName) : ""
            textFormat: Text.PlainText
            font: Brand.face("Nunito-Bold", 12, root.textScale)
            color: Brand.colors(root.colorScheme).surface
        }
    }

    DropArea {
        objectName: "proofDrop"
        anchors.fill: parent
        enabled: root.takesPictures
        onEntered: drag => {
            if (drag.hasUrls)
                drag.accept(Qt.CopyAction);
            else
                drag.accepted = false;
        }
        onDropped: drop => {
            if (drop.hasUrls && intake.drop(drop.urls))
                drop.accept(Qt.CopyAction);
            else
                drop.accepted = false;
        }
    }
}
