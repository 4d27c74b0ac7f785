pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Morvane.App
import Morvane.Onboarding

// The sign-in screen in the main window, under a strip as high as the shell's bar that moves
// the window when dragged.
ColumnLayout {
    id: root

    required property AppSession session

    readonly property real minimumWidth: 480
    readonly property real minimumHeight: 360

    objectName: "signInFrame"
    spacing: 0

    Item {
        objectName: "dragStrip"
        Layout.fillWidth: true
        Layout.preferredHeight: 48

        DragHandler {
            target: null
            onActiveChanged: {
                if (active && root.Window.window)
                    root.Window.window.startSystemMove();
            }
        }
    }

    LoginView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        client: root.session.client
    }
}
