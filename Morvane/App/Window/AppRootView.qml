import QtQuick
import Morvane.App

// The main window's content: the sign-in screen while nobody is signed in, the tabs otherwise.
Item {
    id: root

    required property AppSession session
    required property AppCommands commands

    readonly property real minimumWidth: content.item ? content.item.minimumWidth : 0
    readonly property real minimumHeight: content.item ? content.item.minimumHeight : 0

    AppRootState {
        id: state
        session: root.session
    }

    Loader {
        id: content
        objectName: "rootContent"
        anchors.fill: parent
        sourceComponent: root.session.isSignedIn ? tabs : signIn
    }

    Component {
        id: tabs
        MainTabView {
            session: root.session
            commands: root.commands
        }
    }

    Component {
        id: signIn
        MacLoginFrame {
            session: root.session
        }
    }
}
