pragma ComponentBehavior: Bound

import QtQml
import QtQuick
import QtQuick.Window
import Morvane.App
import Morvane.Brand

// The window "main": the root view, and the menu commands as the window's shortcuts.
Window {
    id: root

    required property AppSession session
    required property AppCommands commands

    title: "Morvane"
    width: 1000
    height: 700
    minimumWidth: rootView.minimumWidth
    minimumHeight: rootView.minimumHeight
    color: Brand.light.bg

    AppRootView {
        id: rootView
        anchors.fill: parent
        session: root.session
        commands: root.commands
    }

    Instantiator {
        model: root.commands.entries
        delegate: Shortcut {
            required property var modelData
            sequence: modelData.shortcut
            // The chips of the form that has the keyboard take Ctrl+1 … Ctrl+3 from the tabs.
            enabled: modelData.shortcut !== "" && !(/^Ctrl\+[1-3]$/.test(modelData.shortcut)
                                                    && FocusHelpers.chipKeysTaken(root.activeFocusItem))
            context: Qt.WindowShortcut
            onActivated: root.commands.trigger(modelData.id)
        }
    }
}
