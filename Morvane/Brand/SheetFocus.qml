import QtQuick
import QtQuick.Controls.Basic as QQC2
import Morvane.Brand

// Gives the keyboard back to what had it when a sheet opened, once the sheet has closed (Qt
// leaves it with the window's content instead). In a sheet:
//     readonly property SheetFocus focusReturn: SheetFocus { popup: root }
QtObject {
    id: root

    required property QQC2.Popup popup
    property Item before: null

    readonly property Connections watcher: Connections {
        target: root.popup

        function onAboutToShow(): void {
            const host = root.popup.parent;
            root.before = host && host.Window.activeFocusItem ? host.Window.activeFocusItem : null;
        }

        function onClosed(): void {
            // What had the keyboard may have gone with what the sheet did: then the nearest shown
            // item around it takes it, so the keyboard stays in the page.
            let item = root.before;
            root.before = null;
            while (item && !(item.visible && item.enabled))
                item = item.parent;
            if (item)
                item.forceActiveFocus();
        }
    }

    // The click that closes the sheet ends on the sheet: its held button and a double click's
    // second click never reach the page behind.
    readonly property SheetPointerGuard pointerGuard: SheetPointerGuard {
        window: root.popup.parent ? root.popup.parent.Window.window : null
        open: root.popup.visible
    }
}
