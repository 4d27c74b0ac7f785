import QtQuick
import QtQuick.Dialogs
import DesignKit
import Morvane.Brand
import Morvane.Settings

// The card "Du als Blob": a selfie becomes the user's blob on the stage; a new photo replaces
// it, "Blob entfernen" removes it at once. The model does the work; the blob shown is the one of
// the loaded day (`blobPath`). A job still running on the server is picked up when shown.
SettingsCard {
    id: root

    required property BlobModel model
    // The server path of the user's blob in the day; empty for none.
    property string blobPath
    property PictureLoader loader: null
    property mvPlayerPalette playerPalette: Brand.paletteIn(MVEnvironment.playerPalette, colorScheme)

    readonly property bool hasBlob: blobPath.length > 0

    objectName: "blobSection"
    title: "Du als Blob"
    spacing: 12
    Component.onCompleted: root.model.startResumeIfPending()

    BlobSectionState {
        id: sectionState
        model: root.model
    }

    Text {
        DKSpoken.role: Accessible.StaticText
        width: parent.width
        text: "Aus einem Selfie wird dein Blob auf der Stage. Das Foto geht einmal an OpenAI, das daraus den Blob zeichnet. Gespeichert wird nur der Blob."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Brand.font(Brand.Footnote, root.textScale)
        color: root.colors.inkMuted
    }
    Column {
        objectName: "blobWorking"
        width: parent.width
        height: Math.max(120, implicitHeight)
        spacing: 8
        visible: root.model.isWorking

        BusyIndicatorMark {
            anchors.horizontalCenter: parent.horizontalCenter
            color: root.colors.inkMuted
        }
        Text {
            DKSpoken.role: Accessible.StaticText
            width: parent.width
            text: "Dein Blob wird gebaut … das dauert etwa eine halbe Minute."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font: Brand.font(Brand.Body, root.textScale)
            color: root.colors.inkMuted
        }
    }
    Item {
        width: parent.width
        height: blob.height
        visible: !root.model.isWorking && root.hasBlob
        Accessible.role: Accessible.Graphic
        Accessible.name: "Dein Blob"

        BlobImage {
            id: blob
            objectName: "blobImage"
            anchors.horizontalCenter: parent.horizontalCenter
            path: root.blobPath
            size: 160
            loader: root.loader
            reduceMotion: root.reduceMotion
        }
    }
    MVNotice {
        objectName: "blobError"
        width: parent.width
        visible: root.model.errorMessage !== null && root.model.errorMessage !== undefined
        title: "Das hat nicht geklappt"
        message: root.model.errorMessage
        tone: MVNotice.Danger
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
    }
    ChunkyButtonStyle {
        objectName: "blobPick"
        width: parent.width
        text: root.hasBlob ? "Neues Foto wählen" : "Foto wählen"
        kind: ChunkyButtonStyle.Secondary
        enabled: !root.model.isWorking
        colorScheme: root.colorScheme
        playerPalette: root.playerPalette
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: sectionState.choosePhoto(root, picker)
    }
    ChunkyButtonStyle {
        objectName: "blobRemove"
        width: parent.width
        visible: root.hasBlob
        text: "Blob entfernen"
        kind: ChunkyButtonStyle.Secondary
        enabled: !root.model.isWorking
        colorScheme: root.colorScheme
        playerPalette: root.playerPalette
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: root.model.startRemove()
    }

    // Where no desktop portal runs: Qt's own dialog inside the window. Each pick is taken over
    // once; the dialog keeps no selection, so the same photo can be picked again.
    FileDialog {
        id: picker
        objectName: "blobPicker"
        title: "Foto wählen"
        fileMode: FileDialog.OpenFile
        nameFilters: [sectionState.chooserFilter]
        onAccepted: sectionState.takeOver(selectedFile)
    }
}
