pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import Morvane.Onboarding

// The sign-in screen of the main window while nobody is signed in. The brand's colours, fonts,
// picture and button style take the place of the plain ones here once the brand kit stands.
Rectangle {
    id: root

    required property APIClient client
    readonly property LoginModel model: loginModel

    // Stand-ins for the brand colours.
    readonly property color bg: "#f6f3ee"
    readonly property color surface: "#ffffff"
    readonly property color edgeCard: "#d9d2c7"
    readonly property color ink: "#2b2633"
    readonly property color inkMuted: "#6d6676"
    readonly property color dangerEdge: "#d9534f"
    readonly property color playerA: "#ff8a5b"

    color: bg

    LoginModel {
        id: loginModel
        client: root.client
    }

    QQC2.ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth
        QQC2.ScrollBar.vertical.policy: QQC2.ScrollBar.AlwaysOn

        ColumnLayout {
            id: column
            width: Math.min(parent.width, 640) - 32
            x: (parent.width - width) / 2
            y: 16
            spacing: 24

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Morvane"
                    color: root.ink
                    font.pixelSize: 34
                    font.bold: true
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: "Drei Sachen. Ein Tag. Ihr zwei."
                    color: root.inkMuted
                    font.pixelSize: 17
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.bottomMargin: 4
                implicitHeight: card.implicitHeight

                Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: 4
                    anchors.bottomMargin: -4
                    radius: 24
                    color: root.edgeCard
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: root.surface
                }

                ColumnLayout {
                    id: card
                    anchors.fill: parent
                    anchors.margins: 24
                    implicitHeight: childrenRect.height + 48
                    spacing: 16

                    component FieldCaption: Text {
                        color: root.ink
                        font.pixelSize: 15
                        font.weight: Font.ExtraBold
                        elide: Text.ElideRight
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        Accessible.ignored: true
                    }
                    component Field: QQC2.TextField {
                        Layout.fillWidth: true
                        Layout.minimumHeight: 56
                        leftPadding: 16
                        rightPadding: 16
                        color: root.ink
                        font.pixelSize: 17
                        font.bold: true
                        background: Rectangle {
                            radius: 16
                            color: root.surface
                            border.width: parent.activeFocus ? 2 : 1
                            border.color: parent.activeFocus ? root.ink : root.edgeCard
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        FieldCaption { text: "Benutzername" }
                        Field {
                            id: usernameField
                            objectName: "usernameField"
                            text: loginModel.username
                            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                            Accessible.name: "Benutzername"
                            onTextEdited: loginModel.username = text
                            // Return only moves on: it never signs in from here.
                            onAccepted: passwordField.forceActiveFocus()
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        FieldCaption { text: "Passwort" }
                        Field {
                            id: passwordField
                            objectName: "passwordField"
                            text: loginModel.password
                            echoMode: TextInput.Password
                            Accessible.name: "Passwort"
                            onTextEdited: loginModel.password = text
                            onAccepted: loginModel.submit()
                        }
                    }

                    Item {
                        Layout.fillWidth: true
                        visible: loginModel.errorMessage !== null
                        implicitHeight: errorText.implicitHeight

                        Text {
                            id: errorText
                            objectName: "errorText"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 12
                            text: loginModel.errorMessage ?? ""
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            color: root.ink
                            font.pixelSize: 15
                            font.weight: Font.ExtraBold
                        }
                        Rectangle {
                            width: 4
                            height: parent.height
                            color: root.dangerEdge
                        }
                    }

                    QQC2.Button {
                        id: submitButton
                        objectName: "submitButton"
                        Layout.fillWidth: true
                        Layout.minimumHeight: 52
                        text: loginModel.isBusy ? "Moment …" : "Los geht's"
                        enabled: loginModel.canSubmit
                        onClicked: loginModel.submit()
                        contentItem: Text {
                            text: submitButton.text
                            color: "#ffffff"
                            font.pixelSize: 17
                            font.bold: true
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Rectangle {
                            radius: 16
                            color: root.playerA
                            opacity: submitButton.enabled ? 1 : 0.5
                        }
                    }
                }
            }
        }
    }
}
