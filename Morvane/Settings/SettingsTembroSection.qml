import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.Settings

// The card "Aus tembro": connect the task service with a read-only token, see the link's
// state, choose whether the tasks of all projects or of chosen ones are offered, disconnect.
// Everything comes from the model and every control calls one of its actions. Loads when shown.
SettingsCard {
    id: root

    required property TembroSettingsModel model
    property mvPlayerPalette playerPalette: Brand.paletteIn(MVEnvironment.playerPalette, colorScheme)

    readonly property TembroSectionState section: sectionState

    objectName: "tembroSection"
    title: "Aus tembro"
    spacing: 12
    Component.onCompleted: root.model.startLoad()

    TembroSectionState {
        id: sectionState
        model: root.model
    }

    Text {
        DKSpoken.role: Accessible.StaticText
        width: parent.width
        text: "Deine offenen Aufgaben aus tembro kannst du beim Planen antippen. Nur du siehst sie."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Brand.font(Brand.Footnote, root.textScale)
        color: root.colors.inkMuted
    }
    MVNotice {
        objectName: "tembroError"
        width: parent.width
        visible: root.model.errorMessage !== null && root.model.errorMessage !== undefined
        title: "Das hat nicht geklappt"
        message: root.model.errorMessage
        tone: MVNotice.Danger
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
    }
    MVNotice {
        objectName: "tembroExpired"
        width: parent.width
        visible: sectionState.showsExpiredNotice
        title: "Token abgelaufen"
        message: "tembro nimmt das Token nicht mehr an. Erstelle ein neues und füge es hier ein."
        tone: MVNotice.Warn
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
    }
    Column {
        objectName: "tokenEntry"
        width: parent.width
        spacing: 8
        visible: sectionState.showsTokenEntry

        Text {
            width: parent.width
            text: "Lese-Token aus tembro"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Brand.font(Brand.BodyExtraBold, root.textScale)
            color: root.colors.ink
            Accessible.ignored: true
        }
        SettingsField {
            objectName: "tokenField"
            width: parent.width
            secret: true
            accessibleName: "Lese-Token aus tembro"
            text: root.model.token
            colorScheme: root.colorScheme
            textScale: root.textScale
            onEdited: text => root.model.token = text
        }
        Text {
            DKSpoken.role: Accessible.StaticText
            width: parent.width
            text: "In tembro unter Profil, Tab MCP ein Token ohne Schreibrecht erstellen. Wähle dort am besten 365 Tage oder keine Laufzeit."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Brand.font(Brand.Footnote, root.textScale)
            color: root.colors.inkMuted
        }
        ChunkyButtonStyle {
            objectName: "tembroConnect"
            width: parent.width
            text: sectionState.connectTitle
            kind: ChunkyButtonStyle.Primary
            enabled: sectionState.connectEnabled
            colorScheme: root.colorScheme
            playerPalette: root.playerPalette
            textScale: root.textScale
            reduceMotion: root.reduceMotion
            onClicked: root.model.startConnect()
        }
    }
    MVNotice {
        objectName: "tembroUnavailable"
        width: parent.width
        visible: sectionState.showsUnavailableNotice
        title: "tembro ist gerade nicht erreichbar"
        message: "Deine Auswahl bleibt. Versuch es später noch einmal."
        tone: MVNotice.Warn
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
    }
    SettingsSegments {
        objectName: "projectFilter"
        width: parent.width
        visible: sectionState.showsPicker
        enabled: !root.model.isBusy
        label: "Welche Aufgaben"
        value: sectionState.filterValue
        colorScheme: root.colorScheme
        textScale: root.textScale
        onPicked: value => sectionState.pickFilter(value)
    }
    Column {
        objectName: "projectToggles"
        width: parent.width
        visible: sectionState.showsProjectToggles

        Repeater {
            model: TembroProjectList {
                model: root.model
            }
            delegate: SettingsSwitch {
                required property int index
                required property string name
                required property bool selected

                width: parent ? parent.width : 0
                text: name
                on: selected
                enabled: !root.model.isBusy // qmllint disable unqualified
                colorScheme: root.colorScheme // qmllint disable unqualified
                playerPalette: root.playerPalette // qmllint disable unqualified
                textScale: root.textScale // qmllint disable unqualified
                onSwitched: wanted => root.model.startSetProjectAt(index, wanted)
            }
        }
    }
    ChunkyButtonStyle {
        objectName: "tembroDisconnect"
        width: parent.width
        visible: sectionState.showsDisconnect
        text: "tembro trennen"
        kind: ChunkyButtonStyle.Secondary
        enabled: !root.model.isBusy
        colorScheme: root.colorScheme
        playerPalette: root.playerPalette
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: root.model.startDisconnect()
    }
}
