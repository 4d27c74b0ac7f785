import QtQuick
import Morvane.App

// The main window's content: the sign-in screen while nobody is signed in, the tabs otherwise.
Item {
    id: root

    required property AppSession session
    required property AppCommands commands

    readonly property real minimumWidth: root.session.isSignedIn ? (content.item as MainTabView)?.minimumWidth ?? 0
                                                                 : (content.item as MacLoginFrame)?.minimumWidth ?? 0
    readonly property real minimumHeight: root.session.isSignedIn ? (content.item as MainTabView)?.minimumHeight ?? 0
                                                                  : (content.item as MacLoginFrame)?.minimumHeight ?? 0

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
            session: root.session // qmllint disable unqualified
            commands: root.commands // qmllint disable unqualified
        }
    }

    Component {
        id: signIn
        MacLoginFrame {
            session: root.session // qmllint disable unqualified
        }
    }
}
