import QtQuick
import Morvane.Brand
import Morvane.Guard
import Morvane.Planning

// The guard's ways out, on every step of the pack flow and under the save button: "Heute frei",
// "Krank melden" (when the day offers sick days) and the start without a plan. Compact and medium
// pages: a column of buttons whose start block keeps its place while hidden, so that nothing
// jumps when it appears. Wide pages: one row of text buttons; the start control and its rule
// come in only once it may be used.
Item {
    id: root

    required property GuardPlanView view
    property bool wide: false
    property mvPlayerPalette playerPalette
    property var sickOptions: []

    readonly property brandColors colors: Brand.colors(Brand.Light)
    readonly property bool locked: view.locked
    readonly property int fadeDuration: Brand.animationChoice(view.reduceMotion, true) === Brand.Normal
                                        ? 300 : Brand.fadeDuration

    implicitWidth: form.implicitWidth
    implicitHeight: form.implicitHeight

    Loader {
        id: form
        // The wide row stands centred at its own width.
        x: root.wide ? Math.max(0, (root.width - width) / 2) : 0
        width: root.wide ? implicitWidth : root.width
        sourceComponent: root.wide ? wideRow : compactColumn
    }

    Component {
        id: compactColumn
        Column {
            spacing: 8

            GhostButtonStyle {
                objectName: "freiButton"
                width: parent.width
                text: "Heute frei"
                enabled: !root.locked // qmllint disable unqualified
                onClicked: root.view.freiTapped() // qmllint disable unqualified
            }

            GhostButtonStyle {
                objectName: "sickButton"
                width: parent.width
                visible: root.sickOptions.length > 0 // qmllint disable unqualified
                text: "Krank melden"
                enabled: !root.locked // qmllint disable unqualified
                onClicked: root.view.sickTapped() // qmllint disable unqualified
            }

            // Keeps its place while hidden, so nothing jumps when it appears.
            Column {
                objectName: "skipBlock"
                width: parent.width
                spacing: 4
                opacity: root.view.skipVisible ? 1 : 0 // qmllint disable unqualified
                enabled: root.view.skipVisible // qmllint disable unqualified
                Accessible.ignored: !root.view.skipVisible // qmllint disable unqualified
                Behavior on opacity {
                    NumberAnimation { duration: root.fadeDuration; easing: Brand.easeOut } // qmllint disable unqualified
                }

                ChunkyButtonStyle {
                    objectName: "skipButton"
                    width: parent.width
                    text: root.view.skipLabel // qmllint disable unqualified
                    kind: ChunkyButtonStyle.Secondary
                    playerPalette: root.playerPalette // qmllint disable unqualified
                    enabled: root.view.skipVisible && !root.view.skipping // qmllint disable unqualified
                    onClicked: root.view.skipTapped() // qmllint disable unqualified
                }
                Caption {
                    width: parent.width
                }
            }
        }
    }

    Component {
        id: wideRow
        Row {
            spacing: 16

            MVTextButton {
                objectName: "freiButton"
                anchors.verticalCenter: parent.verticalCenter
                title: "Heute frei"
                enabled: !root.locked // qmllint disable unqualified
                reduceMotion: root.view.reduceMotion // qmllint disable unqualified
                onClicked: root.view.freiTapped() // qmllint disable unqualified
            }
            MVTextButton {
                objectName: "sickButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.sickOptions.length > 0 // qmllint disable unqualified
                title: "Krank melden"
                enabled: !root.locked // qmllint disable unqualified
                reduceMotion: root.view.reduceMotion // qmllint disable unqualified
                onClicked: root.view.sickTapped() // qmllint disable unqualified
            }
            // Absent until it may be used; then it fades in.
            Row {
                objectName: "skipBlock"
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16
                opacity: root.view.skipVisible ? 1 : 0 // qmllint disable unqualified
                visible: opacity > 0
                Behavior on opacity {
                    NumberAnimation { duration: root.fadeDuration; easing: Brand.easeOut } // qmllint disable unqualified
                }

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 2
                    height: 24
                    color: root.colors.line // qmllint disable unqualified
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    MVTextButton {
                        objectName: "skipButton"
                        anchors.verticalCenter: parent.verticalCenter
                        title: root.view.skipLabel // qmllint disable unqualified
                        enabled: root.view.skipVisible && !root.view.skipping // qmllint disable unqualified
                        reduceMotion: root.view.reduceMotion // qmllint disable unqualified
                        onClicked: root.view.skipTapped() // qmllint disable unqualified
                    }
                    Caption {
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }

    component Caption: Text {
        visible: root.view.skipCaption.length > 0 // qmllint disable unqualified
        text: root.view.skipCaption // qmllint disable unqualified
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font: Brand.font(Brand.Footnote, 1)
        color: root.colors.inkMuted // qmllint disable unqualified
    }
}
