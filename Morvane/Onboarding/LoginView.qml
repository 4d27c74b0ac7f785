pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import DesignKit
import Morvane.Brand
import Morvane.Onboarding

// The sign-in screen of the main window while nobody is signed in: the waving trio, the name and
// the line under it, and a card with the two fields, the error notice and the chunky button.
Rectangle {
    id: root

    required property APIClient client
    property int colorScheme: Brand.Light
    property real textScale: 1
    readonly property LoginModel model: loginModel
    readonly property brandColors colors: Brand.colors(colorScheme)
    // The largest side of the picture; grows with the body text.
    readonly property real trioSize: 168 * textScale

    color: colors.bg

    LoginModel {
        id: loginModel
        client: root.client
    }

    QQC2.ScrollView {
        id: scroll
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: column.implicitHeight + 32
        QQC2.ScrollBar.vertical.policy: QQC2.ScrollBar.AlwaysOn

        MVFollowFocus {
            flickable: scroll.contentItem
        }

        ColumnLayout {
            id: column
            width: Math.min(parent.width, 640) - 32
            x: (parent.width - width) / 2
            y: 16
            spacing: 24

            TrioImage {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: side
                Layout.preferredHeight: side
                asset: "trio-wave"
                size: root.trioSize
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8

                DisplayTitleModifier {
                    Layout.fillWidth: true
                    text: "Morvane"
                    horizontalAlignment: Text.AlignHCenter
                    colorScheme: root.colorScheme
                    textScale: root.textScale
                }
                Text {
                    DKSpoken.role: Accessible.StaticText
                    Layout.fillWidth: true
                    text: "Drei Sachen. Ein Tag. Ihr zwei."
                    textFormat: Text.PlainText
                    color: root.colors.inkMuted
                    font: Brand.font(Brand.Body, root.textScale)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
            }

            CardModifier {
                Layout.fillWidth: true
                fill: root.colors.surface
                edge: root.colors.edgeCard
                colorScheme: root.colorScheme

                // The card pads by 16; the sign-in card by 24.
                Item {
                    width: parent.width
                    height: cardColumn.implicitHeight + 16

                    ColumnLayout {
                        id: cardColumn
                        x: 8
                        y: 8
                        width: parent.width - 16
                        spacing: 16

                        component FieldCaption: Text {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            color: root.colors.ink
                            font: Brand.font(Brand.BodyExtraBold, root.textScale)
                            elide: Text.ElideRight
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Math.max(1, Math.floor(font.pixelSize / 2))
                            Accessible.ignored: true
                        }
                        // The box of a field: surface fill, the input border over it, the ink
                        // ring while its field has the focus; a click anywhere focuses the field.
                        component FieldBox: PlainFieldModifier {
                            id: box
                            Layout.fillWidth: true
                            Layout.preferredHeight: Math.max(56, field ? field.implicitHeight : 0)
                            implicitHeight: Layout.preferredHeight
                            ring: root.colors.ink
                            hasRing: true
                            focusGiven: true
                            focused: field !== null && field.activeFocus
                            activate: () => box.field.forceActiveFocus(Qt.MouseFocusReason)

                            Rectangle {
                                anchors.fill: parent
                                radius: 16
                                color: root.colors.surface
                            }
                        }
                        component Field: QQC2.TextField {
                            anchors.fill: parent
                            leftPadding: 16
                            rightPadding: 16
                            verticalAlignment: TextInput.AlignVCenter
                            placeholderText: ""
                            color: root.colors.ink
                            selectionColor: root.colors.ink
                            selectedTextColor: root.colors.surface
                            font: Brand.font(Brand.BodyBold, root.textScale)
                            background: null
                            // A Qt Quick Controls field marks itself a password edit when assistive technology
                            // comes up, and Qt then hides its name; the echo mode still reports it as one.
                            Accessible.onPasswordEditChanged: if (Accessible.passwordEdit) Accessible.passwordEdit = false
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            FieldCaption { text: "Benutzername" }
                            FieldBox {
                                field: usernameField
                                Field {
                                    id: usernameField
                                    objectName: "usernameField"
                                    text: loginModel.username
                                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                                    Accessible.name: "Benutzername"
                                    onTextEdited: loginModel.username = text
                                    // Return only moves on: it never signs in from here.
                                    onAccepted: passwordField.forceActiveFocus(Qt.TabFocusReason)
                                }
                                InputFieldBorder {
                                    anchors.fill: parent
                                    colorScheme: root.colorScheme
                                }
                            }
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            FieldCaption { text: "Passwort" }
                            FieldBox {
                                field: passwordField
                                // Qt Quick 6.4 gives screen readers no name for a password field:
                                // the group around it says what it is.
                                Accessible.role: Accessible.Grouping
                                Accessible.name: "Passwort"
                                Field {
                                    id: passwordField
                                    objectName: "passwordField"
                                    text: loginModel.password
                                    echoMode: TextInput.Password
                                    Accessible.name: "Passwort"
                                    onTextEdited: loginModel.password = text
                                    onAccepted: loginModel.submit()
                                }
                                InputFieldBorder {
                                    anchors.fill: parent
                                    colorScheme: root.colorScheme
                                }
                            }
                        }

                        // The failure text from outside, as plain text on the danger stripe; the
                        // notice speaks it each time it appears or changes.
                        MVNotice {
                            objectName: "errorNotice"
                            Layout.fillWidth: true
                            visible: loginModel.errorMessage !== null
                            title: loginModel.errorMessage ?? ""
                            tone: MVNotice.Danger
                            colorScheme: root.colorScheme
                            textScale: root.textScale
                        }

                        ChunkyButtonStyle {
                            objectName: "submitButton"
                            Layout.fillWidth: true
                            text: loginModel.isBusy ? "Moment …" : "Los geht's"
                            kind: ChunkyButtonStyle.Primary
                            colorScheme: root.colorScheme
                            playerPalette: root.colors.paletteA
                            textScale: root.textScale
                            enabled: loginModel.canSubmit
                            onClicked: loginModel.submit()
                        }
                    }
                }
            }
        }
    }
}
