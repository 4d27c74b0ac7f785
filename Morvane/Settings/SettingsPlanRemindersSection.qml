import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.Settings

// The card "Beim Planen": which task lists of the calendar store feed the planning suggestions.
// Asks for access (Morvane's own opt-in), then shows one switch per list; a switch stores the
// choice at once. Refreshes the lists when shown.
SettingsCard {
    id: root

    required property PlanReminders reminders
    property mvPlayerPalette playerPalette: Brand.paletteIn(MVEnvironment.playerPalette, colorScheme)

    // PlanReminders.access: 0 not determined, 1 granted, 2 denied.
    readonly property int access: reminders.access

    objectName: "remindersSection"
    title: "Beim Planen"
    Component.onCompleted: root.reminders.refresh()

    ReminderListsState {
        id: listsState
        reminders: root.reminders
    }

    Text {
        DKSpoken.role: Accessible.StaticText
        width: parent.width
        text: "Heute fällige und überfällige Einträge aus deinen Listen in Erinnerungen kannst du beim Planen antippen. Sie bleiben "
              + "auf diesem Computer" + ", nur was du ins Pack nimmst, sieht der Server."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Brand.font(Brand.Footnote, root.textScale)
        color: root.colors.inkMuted
    }
    ChunkyButtonStyle {
        objectName: "remindersConnect"
        width: parent.width
        visible: root.access === 0
        text: "Erinnerungen verbinden"
        kind: ChunkyButtonStyle.Primary
        colorScheme: root.colorScheme
        playerPalette: root.playerPalette
        textScale: root.textScale
        reduceMotion: root.reduceMotion
        onClicked: listsState.connectReminders()
    }
    Column {
        objectName: "reminderLists"
        width: parent.width
        visible: root.access === 1 && root.reminders.lists.length > 0

        Repeater {
            model: root.reminders.lists
            delegate: SettingsSwitch {
                required property var modelData

                width: parent ? parent.width : 0
                text: modelData.title
                on: root.reminders.selectedIDs.indexOf(modelData.id) >= 0 // qmllint disable unqualified
                colorScheme: root.colorScheme // qmllint disable unqualified
                playerPalette: root.playerPalette // qmllint disable unqualified
                textScale: root.textScale // qmllint disable unqualified
                onSwitched: wanted => listsState.switchList(modelData.id, wanted)
            }
        }
    }
    Text {
        objectName: "noReminderLists"
        DKSpoken.role: Accessible.StaticText
        width: parent.width
        visible: root.access === 1 && root.reminders.lists.length === 0
        text: "In Erinnerungen gibt es noch keine Liste."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Brand.font(Brand.Body, root.textScale)
        color: root.colors.ink
    }
    MVNotice {
        objectName: "remindersDenied"
        width: parent.width
        visible: root.access === 2
        title: "Kein Zugriff auf Erinnerungen"
        message: "Erlaube Morvane den vollen Zugriff auf Erinnerungen in " + "den Einstellungen des Computers" + "."
        tone: MVNotice.Warn
        widthClass: root.widthClass
        colorScheme: root.colorScheme
        textScale: root.textScale
    }
}
