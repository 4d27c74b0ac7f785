import QtQuick
import Morvane.App
import Morvane.Brand

// The main window's content: the sign-in screen while nobody is signed in, the tabs otherwise;
// below them the keyring's notice while the keyring cannot give the token.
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
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: keyringBand.top
        sourceComponent: root.session.isSignedIn ? tabs : signIn
    }

    Rectangle {
        id: keyringBand
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.session.keyringNotice !== ""
        height: visible ? keyringNotice.implicitHeight + 24 : 0
        color: keyringNotice.colors.surface

        MVNotice {
            id: keyringNotice
            objectName: "keyringNotice"
            x: 16
            y: 12
            width: parent.width - 32
            title: root.session.keyringNotice
            tone: MVNotice.Warn
        }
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
