pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import DesignKit
import Morvane.App
import Morvane.Brand
import Morvane.Onboarding

// The sign-in screen in the main window, under a strip as high as the shell's bar that moves
// the window when dragged. The window has no title bar here either: its buttons sit in the strip.
Item {
    id: root

    required property AppSession session

    readonly property real minimumWidth: 480
    readonly property real minimumHeight: 360

    objectName: "signInFrame"

    DKWindowChrome {
        id: chrome
    }

    // Under the strip too: the page's colours, not the window's light background.
    Rectangle {
        anchors.fill: parent
        color: Brand.colors(login.colorScheme).bg
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        DKWindowDragArea {
            objectName: "dragStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: DKAppShellMetrics.barHeight
        }

        LoginView {
            id: login
            Layout.fillWidth: true
            Layout.fillHeight: true
            client: root.session.client
            // The desktop's colour scheme, as the rest of the window follows it.
            colorScheme: DKEnvironment.colorScheme === DKAppearance.Dark ? Brand.Dark : Brand.Light
        }
    }

    DKWindowButtons {
        z: 10
        visible: !chrome.fullScreen
        active: chrome.active
        maximized: chrome.maximized
    }

    DKWindowResizeFrame {
        anchors.fill: parent
        z: 20
        // The window manager's frame resizes a window it decorates.
        resizable: !chrome.maximized && !chrome.fullScreen && !DKWindowActions.systemDecorations
    }
}
