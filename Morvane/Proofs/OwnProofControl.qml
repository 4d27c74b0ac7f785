import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.Basic as QQC2
import QtQuick.Dialogs
import Morvane.Brand
import Morvane.Proofs

// The proof chip at the trailing end of one of the user's own done items: what the item has
// (its photo tilted, a quote disc for a note, a camera disc for nothing yet, ringed when the
// partner asked) and everything the user does with it. With nothing yet, a click opens the file
// chooser and the right button or the Menu key the menu ("Bild auswählen", "Bildschirmfoto",
// "Text schreiben"); with a proof, a click opens the menu ("Ansehen", the photo submenu, the note
// entry, "Entfernen"), or only the proof where it may not be changed. Every change goes to the
// Today model; the chip it gets next comes from the day reply. Disabled while the item's proof
// action runs.
Item {
    id: root

    required property TodayModel model
    // The PlanItem.
    required property var item
    property int slot: Brand.One
    // A ProofPolicy chip (not null).
    required property var chip
    property bool canChange: true
    property string partnerName: "Dein Partner"
    property int colorScheme: Brand.Light
    property mvPlayerPalette playerPalette: Brand.colors(colorScheme).paletteA
    property real textScale: 1
    property bool reduceMotion: false

    // The proof shown in the sheet, or null.
    property var viewing: null
    property bool editsNote: false
    property bool showsImporter: false

    readonly property var face: ProofRules.ownFace(chip, canChange, item, partnerName)
    readonly property string title: item ? item.title : ""
    readonly property string caption: ProofRules.ownCaption(title)
    readonly property bool busy: intake.busy
    readonly property bool hasPhoto: chip !== null && chip.path !== null && chip.path !== undefined
    readonly property bool itemHasNote: item !== null && item.proofNote !== null && item.proofNote !== undefined

    function activate() {
        if (root.busy)
            return;
        root.forceActiveFocus();
        switch (root.face.control) {
        case ProofRules.PlainButton:
            root.show();
            break;
        case ProofRules.PresentMenu:
            root.openMenu();
            break;
        default:
            root.showsImporter = true;
        }
    }
    function openMenu() {
        if (root.busy)
            return;
        root.forceActiveFocus();
        if (root.face.control === ProofRules.PresentMenu) {
            presentMenuSlot.active = true;
            (presentMenuSlot.item as QQC2.Menu).popup(root, 0, root.height);
        } else if (root.face.control === ProofRules.AddMenu) {
            addMenuSlot.active = true;
            (addMenuSlot.item as QQC2.Menu).popup(root, 0, root.height);
        } else {
            root.show();
        }
    }
    function show() {
        root.viewing = ProofRules.viewing(root.chip.path, root.chip.note, root.caption);
    }
    function remove() {
        const removal = ProofRules.removal(root.chip);
        intake.remove(removal.photo, removal.note);
    }

    objectName: "ownProofControl"
    implicitWidth: 44
    implicitHeight: face.face === ProofRules.PhotoFace ? 44 : 47
    enabled: !busy
    activeFocusOnTab: true

    Accessible.role: face.control === ProofRules.PlainButton ? Accessible.Button : Accessible.ButtonMenu
    Accessible.name: face.accessibleName
    Accessible.description: face.accessibleHint !== null && face.accessibleHint !== undefined ? face.accessibleHint : ""
    Accessible.onPressAction: root.activate()
    Keys.onSpacePressed: root.activate()
    Keys.onReturnPressed: root.activate()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            root.openMenu();
            event.accepted = true;
        }
    }

    ProofIntake {
        id: intake

        model: root.model
        itemID: root.item ? root.item.id : 0
    }

    // --- Faces ---

    Item {
        objectName: "photoFace"
        visible: root.face.face === ProofRules.PhotoFace
        width: 44
        height: 44
        rotation: 4

        Rectangle {
            objectName: "photoShadow"
            x: -2
            y: 0
            width: 48
            height: 48
            radius: 12
            color: Brand.colors(root.colorScheme).shadowSoft
        }
        ProofThumbnail {
            x: -2
            y: -2
            size: 48
            radius: 12
            path: root.hasPhoto ? String(root.chip.path) : ""
            colorScheme: root.colorScheme
        }
        Rectangle {
            x: -3.5
            y: -3.5
            width: 51
            height: 51
            radius: 13.5
            color: "transparent"
            border.width: 3
            border.color: Brand.colors(root.colorScheme).surface
        }
    }
    ProofDisc {
        objectName: "discFace"
        visible: root.face.face !== ProofRules.PhotoFace
        slot: root.slot
        quote: root.face.face === ProofRules.QuoteFace
        busy: root.busy && root.face.control === ProofRules.AddMenu
        ring: root.face.ring
        colorScheme: root.colorScheme
        textScale: root.textScale
    }
    Rectangle {
        // The keyboard focus.
        anchors.fill: parent
        anchors.margins: -4
        radius: width / 2
        visible: root.activeFocus
        color: "transparent"
        border.width: 2
        border.color: Brand.colors(root.colorScheme).ink
        opacity: 0.5
    }
    MVPointerArea {
        anchors.fill: parent
        isEnabled: root.enabled
        reduceMotion: root.reduceMotion
    }
    TapHandler {
        objectName: "primaryTap"
        acceptedButtons: Qt.LeftButton
        onTapped: root.activate()
    }
    TapHandler {
        objectName: "menuTap"
        acceptedButtons: Qt.RightButton
        onTapped: root.openMenu()
    }

    // --- Menus, made at their first opening ---

    // qmllint disable unqualified
    Loader {
        id: presentMenuSlot

        active: false
        sourceComponent: QQC2.Menu {
            id: presentMenu

            objectName: "presentMenu"

            QQC2.MenuItem {
                Accessible.onPressAction: if (enabled) clicked()
                objectName: "menuShow"
                text: "Ansehen"
                onTriggered: root.show()
            }
            QQC2.Menu {
                id: photoMenu

                objectName: "menuPhoto"
                title: ProofRules.photoMenuTitle(root.chip)

                QQC2.MenuItem {
                    Accessible.onPressAction: if (enabled) clicked()
                    text: "Bild auswählen"
                    onTriggered: root.showsImporter = true
                }
                QQC2.MenuItem {
                    Accessible.onPressAction: if (enabled) clicked()
                    text: "Bildschirmfoto"
                    enabled: !intake.screenshotRunning
                    onTriggered: intake.screenshot()
                }
            }
            QQC2.MenuItem {
                Accessible.onPressAction: if (enabled) clicked()
                objectName: "menuNote"
                text: ProofRules.noteEntry(root.item)
                onTriggered: root.editsNote = true
            }
            QQC2.MenuItem {
                Accessible.onPressAction: if (enabled) clicked()
                objectName: "menuRemove"
                text: "Entfernen"
                onTriggered: root.remove()
            }
        }
    }

    Loader {
        id: addMenuSlot

        active: false
        sourceComponent: QQC2.Menu {
            id: addMenu

            objectName: "addMenu"

            QQC2.MenuItem {
                Accessible.onPressAction: if (enabled) clicked()
                objectName: "menuChoose"
                text: "Bild auswählen"
                onTriggered: root.showsImporter = true
            }
            QQC2.MenuItem {
                Accessible.onPressAction: if (enabled) clicked()
                objectName: "menuScreenshot"
                text: "Bildschirmfoto"
                enabled: !intake.screenshotRunning
                onTriggered: intake.screenshot()
            }
            QQC2.MenuItem {
                Accessible.onPressAction: if (enabled) clicked()
                objectName: "menuAddNote"
                text: ProofRules.noteEntry(root.item)
                onTriggered: root.editsNote = true
            }
        }
    }

    // --- What the control presents ---

    // The sheets are made at their first opening: most controls never open theirs.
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
    MVFirstUse {
        id: editorSlot

        view: "qrc:/qt/qml/Morvane/Proofs/ProofNoteEditor.qml"
        wanted: root.editsNote
        properties: () => ({
            parent: T.Overlay.overlay,
            visible: Qt.binding(() => root.editsNote),
            title: Qt.binding(() => root.caption),
            hasImage: Qt.binding(() => root.item !== null && root.item.proof !== null && root.item.proof !== undefined),
            initial: Qt.binding(() => root.itemHasNote ? String(root.item.proofNote) : ""),
            busy: Qt.binding(() => root.busy),
            colorScheme: Qt.binding(() => root.colorScheme),
            playerPalette: Qt.binding(() => root.playerPalette),
            textScale: Qt.binding(() => root.textScale),
            reduceMotion: Qt.binding(() => root.reduceMotion)
        })

        Connections {
            target: editorSlot.item

            function onSave(text: string): void {
                intake.saveNote(text);
            }
            function onClosed(): void {
                root.editsNote = false;
            }
        }
    }
    // Made at the first choice of a file.
    Loader {
        id: importerSlot

        active: false
        sourceComponent: FileDialog {
            id: importer

            objectName: "importer"
            title: "Bild auswählen"
            fileMode: FileDialog.OpenFile
            nameFilters: [intake.chooserFilter]
            onAccepted: {
                root.showsImporter = false;
                intake.chosen(importer.selectedFile);
            }
            onRejected: root.showsImporter = false
        }
    }
    // qmllint enable unqualified
    onShowsImporterChanged: {
        if (!showsImporter)
            return;
        importerSlot.active = true;
        const importer = importerSlot.item as FileDialog;
        importer.open();
        // Where no chooser can be shown (no platform dialog, no Qt one), the state ends at once,
        // so that the next click tries again.
        if (!importer.visible)
            root.showsImporter = false;
    }
    // Only Tab focuses the control; a click opens it without taking the keyboard.
    MVFocusRing {
        objectName: "focusRing"
        anchors.fill: parent
        color: Brand.colors(root.colorScheme).ink
        visible: root.activeFocus
    }
}
