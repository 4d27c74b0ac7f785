pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import DesignKit
import Morvane.App
import Morvane.Brand

// The tabs "Heute", "Woche" and "Einstellungen" beside a sidebar, with the day-done
// celebration and the update offer on top. A plain sidebar stands in for the window shell
// until it exists; the screens show their titles until they exist.
Item {
    id: root

    required property AppSession session
    required property AppCommands commands

    readonly property real sidebarWidth: 280
    readonly property real minimumWidth: (root.commands.sidebarCollapsed ? 0 : root.sidebarWidth) + 480
    readonly property real minimumHeight: 360
    readonly property var colors: Brand.light
    readonly property var playerPalette: Brand.palette(tabState.paletteSlot, Brand.Light)

    objectName: "mainTabView"
    DKEnvironment.fontFamilies: DKFontFamilies.create({ content: "Nunito", text: "Nunito", ui: "Nunito" })

    MainTabState {
        id: tabState
        objectName: "tabState"
        session: root.session
    }

    component SidebarEntry: QQC2.ItemDelegate {
        id: entry

        required property string tab
        required property string label
        readonly property bool selected: root.session.selectedTab === entry.tab

        Layout.fillWidth: true
        objectName: "sidebar-" + entry.tab
        text: entry.label
        font.family: "Nunito"
        font.pixelSize: 15
        font.bold: entry.selected
        highlighted: entry.selected
        Accessible.name: entry.label
        background: Rectangle {
            radius: 8
            color: entry.selected ? Qt.alpha(root.playerPalette.fill, 0.18)
                                  : entry.hovered ? Qt.alpha(root.colors.ink, 0.06) : "transparent"
        }
        // Choosing the selected tab again changes nothing.
        onClicked: root.session.selectedTab = entry.tab
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "sidebar"
            visible: !root.commands.sidebarCollapsed
            Layout.preferredWidth: root.sidebarWidth
            Layout.fillHeight: true
            color: root.colors.surface2

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 12
                spacing: 4

                RowLayout {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 48

                    Text {
                        Layout.fillWidth: true
                        text: "Morvane"
                        font.family: "Nunito"
                        font.pixelSize: 20
                        font.bold: true
                        color: root.colors.ink
                        Accessible.role: Accessible.Heading
                    }

                    // The window's menu: the commands a menu bar would hold.
                    QQC2.ToolButton {
                        objectName: "windowMenuButton"
                        text: "☰"
                        Accessible.name: "Menü"
                        onClicked: windowMenu.open()

                        QQC2.Menu {
                            id: windowMenu

                            Repeater {
                                model: root.commands.entries
                                delegate: QQC2.MenuItem {
                                    required property var modelData
                                    text: modelData.shortcutText === "" ? modelData.title
                                                                        : modelData.title + "    " + modelData.shortcutText
                                    onTriggered: root.commands.trigger(modelData.id)
                                }
                            }
                        }
                    }
                }

                SidebarEntry {
                    tab: "heute"
                    label: "Heute"
                }
                SidebarEntry {
                    tab: "woche"
                    label: "Woche"
                }

                Item {
                    Layout.fillHeight: true
                }

                SidebarEntry {
                    tab: "einstellungen"
                    label: "Einstellungen"
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Rectangle {
                objectName: "bar"
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                color: root.colors.surface

                Text {
                    objectName: "barTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    text: tabState.barTitle
                    font.family: "Nunito"
                    font.pixelSize: 17
                    font.bold: true
                    color: root.colors.ink
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: root.colors.line
                }
            }

            PlainPage {
                objectName: "page-" + root.session.selectedTab
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: tabState.barTitle
            }
        }
    }

    // Only its own "Weiter" ends the celebration.
    QQC2.Popup {
        id: celebrationSheet
        objectName: "celebrationSheet"

        x: (root.width - width) / 2
        y: (root.height - height) / 2
        width: 420
        height: 280
        modal: true
        closePolicy: QQC2.Popup.NoAutoClose
        visible: tabState.celebration !== null && tabState.celebration !== undefined

        ColumnLayout {
            anchors.fill: parent
            spacing: 16

            PlainPage {
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: celebrationSheet.visible ? tabState.celebration.title : ""
            }
            QQC2.Button {
                objectName: "celebrationContinue"
                Layout.alignment: Qt.AlignHCenter
                text: "Weiter"
                onClicked: tabState.continueCelebration()
            }
        }
    }

    QQC2.Popup {
        id: updateSheet
        objectName: "updateSheet"

        x: (root.width - width) / 2
        y: (root.height - height) / 2
        width: 420
        height: 280
        modal: true
        visible: tabState.offeredUpdate !== null && tabState.offeredUpdate !== undefined
        onClosed: tabState.dismissUpdate()

        ColumnLayout {
            anchors.fill: parent
            spacing: 16

            PlainPage {
                Layout.fillWidth: true
                Layout.fillHeight: true
                title: updateSheet.visible ? String(tabState.offeredUpdate) : ""
            }
            QQC2.Button {
                Layout.alignment: Qt.AlignHCenter
                text: "Schließen"
                onClicked: updateSheet.close()
            }
        }
    }
}
