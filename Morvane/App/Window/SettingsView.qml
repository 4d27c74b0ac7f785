import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import DesignKit
import Morvane.App
import Morvane.Brand
import Morvane.Settings

// The "Einstellungen" tab: the blob, the reminder times and the e-mail, the sounds, the task
// lists for planning, Tembro, launch at login with the version, and the account with both
// sign-outs. Built each time the tab is shown (the settings load afresh). Two columns on wide
// pages. Controls write on the user's action only; they read the colours, palette, width class
// and text scale from the environment, which this view sets from its own values.
Item {
    id: root

    required property AppSession session
    property int widthClass: BrandLayout.widthClass(width)
    property int colorScheme: MVEnvironment.colorScheme
    property mvPlayerPalette playerPalette: Brand.paletteIn(MVEnvironment.playerPalette, colorScheme)
    property real textScale: MVEnvironment.textScale
    property bool reduceMotion: MVEnvironment.reduceMotion

    readonly property SettingsScreenState screen: screenState
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool wide: widthClass === BrandLayout.Wide

    objectName: "settingsView"

    SettingsScreenState {
        id: screenState
        session: root.session
    }

    ScreenModifier {
        anchors.fill: parent
        widthClass: root.widthClass
        pageWidth: root.width
        colorScheme: root.colorScheme
        // The cards and their controls read the rest from here.
        MVEnvironment.playerPalette: root.playerPalette
        MVEnvironment.textScale: root.textScale
        MVEnvironment.reduceMotion: root.reduceMotion

        GridLayout {
            id: blocks

            width: parent.width
            columns: root.wide ? 2 : 1
            columnSpacing: BrandLayout.gutter(root.widthClass)
            rowSpacing: 0

            // Each column is a stack of blocks 32 apart; on narrower pages the second follows the first.
            Column {
                id: leftColumn
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                Layout.bottomMargin: root.wide ? 0 : 32
                spacing: 32

                SettingsBlobSection {
                    width: parent.width
                    model: screenState.blob
                    blobPath: screenState.userBlob
                    loader: screenState.pictures
                }

                SettingsCard {
                    objectName: "remindersCard"
                    width: parent.width
                    title: "Erinnerungen"

                    Column {
                        width: parent.width
                        spacing: 12
                        SettingsSwitch {
                            objectName: "morningSwitch"
                            width: parent.width
                            text: "Morgens planen"
                            on: screenState.model.morningOn
                            onSwitched: value => screenState.model.morningOn = value
                        }
                        SettingsTimeField {
                            objectName: "morningTime"
                            accessibleName: "Morgens planen um"
                            visible: screenState.model.morningOn
                            text: screenState.model.morningText
                            hint: screenState.model.morningHint
                            onEdited: text => screenState.model.morningText = text
                            onFinished: screenState.model.markTypedTimes()
                        }
                    }
                    Column {
                        width: parent.width
                        spacing: 12
                        SettingsSwitch {
                            objectName: "focusSwitch"
                            width: parent.width
                            text: "Zwischendurch erinnern"
                            on: screenState.model.focusOn
                            onSwitched: value => screenState.model.focusOn = value
                        }
                        SettingsTimeField {
                            objectName: "focusTime"
                            accessibleName: "Zwischendurch erinnern um"
                            visible: screenState.model.focusOn
                            text: screenState.model.focusText
                            hint: screenState.model.focusHint
                            onEdited: text => screenState.model.focusText = text
                            onFinished: screenState.model.markTypedTimes()
                        }
                    }
                    Column {
                        width: parent.width
                        spacing: 12
                        SettingsSwitch {
                            objectName: "eveningSwitch"
                            width: parent.width
                            text: "Abends abhaken"
                            on: screenState.model.eveningOn
                            onSwitched: value => screenState.model.eveningOn = value
                        }
                        SettingsTimeField {
                            objectName: "eveningTime"
                            accessibleName: "Abends abhaken um"
                            text: screenState.model.eveningText
                            hint: screenState.model.eveningHint
                            onEdited: text => screenState.model.eveningText = text
                            onFinished: screenState.model.markTypedTimes()
                        }
                        Text {
                            DKSpoken.role: Accessible.StaticText
                            width: parent.width
                            text: "Die Sperre am Computer endet weiter zur Abendzeit."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Brand.font(Brand.Footnote, root.textScale)
                            color: root.colors.inkMuted
                        }
                    }
                    Column {
                        width: parent.width
                        spacing: 8
                        Text {
                            width: parent.width
                            text: "E-Mail für das Monatsduell"
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Brand.font(Brand.BodyExtraBold, root.textScale)
                            color: root.colors.ink
                            Accessible.ignored: true
                        }
                        SettingsField {
                            objectName: "emailField"
                            width: parent.width
                            accessibleName: "E-Mail für das Monatsduell"
                            inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                            text: screenState.model.email
                            onEdited: text => screenState.model.email = text
                        }
                        Text {
                            DKSpoken.role: Accessible.StaticText
                            width: parent.width
                            text: "Nur für das Ergebnis des Monatsduells. Erinnerungen kommen per Push."
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Brand.font(Brand.Footnote, root.textScale)
                            color: root.colors.inkMuted
                        }
                    }
                    MVNotice {
                        objectName: "settingsError"
                        width: parent.width
                        visible: screenState.model.errorMessage !== null && screenState.model.errorMessage !== undefined
                        title: "Das hat nicht geklappt"
                        message: screenState.model.errorMessage
                        tone: MVNotice.Danger
                    }
                    MVNotice {
                        objectName: "savedNote"
                        width: parent.width
                        visible: screenState.model.savedNote
                        title: "Gespeichert"
                        tone: MVNotice.Good
                    }
                    ChunkyButtonStyle {
                        objectName: "saveButton"
                        width: parent.width
                        text: screenState.model.isSaving ? "Speichert …" : "Speichern"
                        kind: ChunkyButtonStyle.Primary
                        enabled: screenState.model.isLoaded && !screenState.model.isSaving
                        onClicked: screenState.model.startSave()
                    }
                }

                SettingsCard {
                    objectName: "soundCard"
                    width: parent.width
                    title: "Töne"

                    SettingsSwitch {
                        objectName: "soundSwitch"
                        width: parent.width
                        text: "Töne beim Packen"
                        on: !screenState.model.soundsOff
                        onSwitched: value => screenState.model.soundsOff = !value
                    }
                }
            }

            Column {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.alignment: Qt.AlignTop
                spacing: 32

                SettingsPlanRemindersSection {
                    width: parent.width
                    reminders: root.session.planReminders
                }

                SettingsTembroSection {
                    width: parent.width
                    model: screenState.tembro
                }

                SettingsCard {
                    objectName: "macCard"
                    width: parent.width
                    title: "Computer"

                    SettingsSwitch {
                        objectName: "launchSwitch"
                        width: parent.width
                        text: "Beim Login starten"
                        on: screenState.model.launchesAtLogin
                        // The switch settles on the entry's state as read back.
                        onSwitched: value => screenState.model.launchesAtLogin = value
                    }
                    Text {
                        objectName: "versionLine"
                        DKSpoken.role: Accessible.StaticText
                        width: parent.width
                        text: screenState.versionLine
                        textFormat: Text.PlainText
                        font: Brand.font(Brand.Footnote, root.textScale)
                        color: root.colors.inkMuted
                    }
                }

                SettingsCard {
                    objectName: "accountCard"
                    width: parent.width
                    title: "Konto"

                    Text {
                        objectName: "signedInLine"
                        DKSpoken.role: Accessible.StaticText
                        width: parent.width
                        visible: screenState.signedInLine.length > 0
                        text: screenState.signedInLine
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Brand.font(Brand.Body, root.textScale)
                        color: root.colors.inkMuted
                    }
                    MVNotice {
                        objectName: "signOutError"
                        width: parent.width
                        visible: screenState.signOutError !== null && screenState.signOutError !== undefined
                        title: "Das hat nicht geklappt"
                        message: screenState.signOutError
                        tone: MVNotice.Danger
                    }
                    ChunkyButtonStyle {
                        objectName: "signOutButton"
                        width: parent.width
                        text: "Abmelden"
                        kind: ChunkyButtonStyle.Secondary
                        onClicked: screenState.startSignOut()
                    }
                    ChunkyButtonStyle {
                        objectName: "signOutEverywhereButton"
                        width: parent.width
                        text: "Alle Geräte abmelden"
                        kind: ChunkyButtonStyle.Secondary
                        onClicked: signOutEverywhereSheet.open()
                    }
                }
            }
        }
    }

    ConfirmSheet {
        id: signOutEverywhereSheet
        objectName: "signOutEverywhereSheet"
        title: "Auf allen Geräten abmelden?"
        message: "Dieser Computer" + " und jedes andere Gerät, auf dem du angemeldet bist, melden sich ab. Danach brauchst du dein Passwort wieder."
        confirm: "Alle Geräte abmelden"
        action: () => screenState.startSignOutEverywhere()
        colorScheme: root.colorScheme
        playerPalette: root.playerPalette
        textScale: root.textScale
        reduceMotion: root.reduceMotion
    }
}
