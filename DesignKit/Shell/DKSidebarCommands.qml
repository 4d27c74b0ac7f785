pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC2
import DesignKit

// Menu commands that select a sidebar entry: one action per entry for the first nine, with Ctrl+1 to
// Ctrl+9 by position, each writing its entry's id to `selection` (also when it is already selected).
// Declared inside the window, their shortcuts work at once; a menu shows them with MenuItem { action }.
//
//   DKSidebarCommands { id: areas; items: tabItems; selection: session.selectedTab; onActivated: id => … }
//   QQC2.Menu { title: "Bereich"; Instantiator { model: areas.actions; delegate: QQC2.MenuItem { … } } }
Item {
    id: root

    // DKSidebarItem values in sidebar order.
    property var items: []
    property var selection
    readonly property var commands: DKSidebar.commandsFor(items)
    // The QQC2.Action of each command, in order.
    readonly property var actions: instantiator.actions

    signal activated(var id)

    function trigger(position: int): void {
        const command = root.commands[position - 1];
        if (!command)
            return;
        DKTwoWay.write(root, "selection", command.id);
        root.activated(command.id);
    }

    // Not drawn; it only holds the actions, whose shortcuts belong to its window.
    width: 0
    height: 0

    Instantiator {
        id: instantiator

        property var actions: []

        model: root.commands
        delegate: QQC2.Action {
            required property var modelData

            objectName: "sidebarCommand" + modelData.position
            text: modelData.title
            shortcut: modelData.shortcut
            onTriggered: root.trigger(modelData.position)
        }
        onObjectAdded: (index, object) => {
            const list = instantiator.actions.slice();
            list.splice(index, 0, object);
            instantiator.actions = list;
        }
        onObjectRemoved: (index, object) => instantiator.actions = instantiator.actions.filter(action => action !== object)
    }
}
