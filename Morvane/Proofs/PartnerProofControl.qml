import QtQuick
import QtQuick.Templates as T
import Morvane.Brand
import Morvane.Proofs

// Beside one of the partner's items: the partner's proof photo as a thumbnail that opens the
// whole proof, "Zeig mal" to ask for a proof of a done item, or "angefragt" once asked. Holds no
// request state: the next day reply shows what changed. `request` reports the ask.
Item {
    id: root

    // The partner's PlanItem.
    required property var item
    property string partnerName
    // Whether the user can ask here (the embedding view handles `request`).
    property bool canRequest: true
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    // The proof shown in the sheet, or null.
    property var viewing: null

    readonly property int shows: ProofRules.partnerShows(item, canRequest)
    readonly property string title: item ? item.title : ""
    readonly property string caption: ProofRules.partnerCaption(partnerName, title)
    readonly property brandColors colors: Brand.colors(colorScheme)
    // Underlined while the pointer is over "Zeig mal".
    readonly property font askFont: {
        const face = Brand.font(Brand.Footnote, textScale);
        face.underline = askPointer.shown;
        return face;
    }

    // The id as a number, exact for every id the server gives (not a 32-bit int).
    signal request(real itemID)

    function activate() {
        if (root.shows === ProofRules.ShowsThumbnail)
            root.viewing = ProofRules.viewing(root.item.proof, root.item.proofNote, root.caption);
        else if (root.shows === ProofRules.ShowsAsk)
            root.request(root.item.id);
    }

    objectName: "partnerProofControl"
    visible: shows !== ProofRules.ShowsNothing
    implicitWidth: shows === ProofRules.ShowsThumbnail ? Math.max(44, thumbnail.width)
                 : shows === ProofRules.ShowsAsk ? ask.implicitWidth
                 : shows === ProofRules.ShowsRequested ? requested.implicitWidth : 0
    implicitHeight: shows === ProofRules.ShowsNothing ? 0
                  : shows === ProofRules.ShowsRequested ? requested.implicitHeight
                  : Math.max(44, thumbnail.height)
    activeFocusOnTab: shows === ProofRules.ShowsThumbnail || shows === ProofRules.ShowsAsk

    Accessible.role: shows === ProofRules.ShowsRequested ? Accessible.StaticText : Accessible.Button
    Accessible.name: shows === ProofRules.ShowsThumbnail ? caption
                   : shows === ProofRules.ShowsAsk ? "Zeig mal: " + title : "angefragt"
    Accessible.description: shows === ProofRules.ShowsThumbnail ? "Öffnet das Foto"
                          : shows === ProofRules.ShowsAsk ? "Bittet " + partnerName + " um einen Nachweis" : ""
    Accessible.onPressAction: root.activate()
    Keys.onSpacePressed: root.activate()
    Keys.onReturnPressed: root.activate()

    ProofThumbnail {
        id: thumbnail

        objectName: "partnerThumbnail"
        anchors.centerIn: parent
        visible: root.shows === ProofRules.ShowsThumbnail
        path: visible && root.item.proof !== null && root.item.proof !== undefined ? String(root.item.proof) : ""
        size: 32
        textScale: root.textScale
        colorScheme: root.colorScheme
    }
    Text {
        id: ask

        objectName: "askButton"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.shows === ProofRules.ShowsAsk
        text: "Zeig mal"
        textFormat: Text.PlainText
        font: root.askFont
        color: root.colors.ink
    }
    Text {
        id: requested

        objectName: "requestedLabel"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.shows === ProofRules.ShowsRequested
        text: "angefragt"
        textFormat: Text.PlainText
        font: Brand.font(Brand.Footnote, root.textScale)
        color: root.colors.inkMuted
    }
    MVPointerArea {
        id: askPointer

        anchors.fill: parent
        clickable: root.shows === ProofRules.ShowsThumbnail || root.shows === ProofRules.ShowsAsk
        reduceMotion: root.reduceMotion
    }
    TapHandler {
        enabled: root.shows === ProofRules.ShowsThumbnail || root.shows === ProofRules.ShowsAsk
        onTapped: root.activate()
    }

    // Made at the first viewing: most controls never open theirs.
    MVFirstUse {
        id: sheetSlot

        view: "qrc:/qt/qml/Morvane/Proofs/ProofSheet.qml"
        wanted: root.viewing !== null && root.viewing !== undefined
        properties: () => ({
            parent: T.Overlay.overlay,
            viewing: Qt.binding(() => root.viewing),
            colorScheme: Qt.binding(() => root.colorScheme),
            playerPalette: Qt.binding(() => root.playerPalette),
            textScale: Qt.binding(() => root.textScale),
            reduceMotion: Qt.binding(() => root.reduceMotion)
        })

        Connections {
            target: sheetSlot.item

            function onClosed(): void {
                root.viewing = null;
            }
        }
    }
    MVFocusRing {
        objectName: "focusRing"
        anchors.fill: root.shows === ProofRules.ShowsThumbnail ? thumbnail : root
        color: root.colors.ink
        visible: root.activeFocus
    }
}
