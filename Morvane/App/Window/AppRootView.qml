import QtQuick
import Morvane.App
import Morvane.Brand

// The main window's content: the sign-in screen while nobody is signed in, the tabs otherwise;
// below them the keyring's notice while the keyring cannot give the token.
Item {
    id: root

    required property AppSession session
    required property AppCommands commands

    readonly property real minimumWidth: content.item?.minimumWidth ?? 0
    readonly property real minimumHeight: content.item?.minimumHeight ?? 0

    AppRootState {
        id: state
        session: root.session
    }

    // Each screen is made from its file when it is shown: the sign-in screen loads none of the
    // tabs' views, and the tabs none of the sign-in screen's.
    Loader {
        id: content

        readonly property url tabsView: "qrc:/qt/qml/Morvane/App/MainTabView.qml"
        readonly property url signInView: "qrc:/qt/qml/Morvane/App/MacLoginFrame.qml"

        objectName: "rootContent"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: keyringBand.top
        Component.onCompleted: show()

        function show(): void {
            const view = root.session.isSignedIn ? tabsView : signInView;
            if (String(source) === String(view))
                return;
            if (root.session.isSignedIn)
                setSource(view, { session: root.session, commands: root.commands });
            else
                setSource(view, { session: root.session });
        }

        Connections {
            target: root.session

            function onIsSignedInChanged(): void {
                content.show();
            }
        }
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
}
