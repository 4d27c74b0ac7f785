import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import DesignKit
import Morvane.App
import Morvane.Brand
import Morvane.TodayScreen

// The tabs "Heute", "Woche" and "Einstellungen" in the window shell, in the brand's colours and
// fonts, with the day-done celebration and the update sheet on top.
Item {
    id: root

    required property AppSession session
    required property AppCommands commands

    readonly property real minimumWidth: shell.minimumWidth
    readonly property real minimumHeight: shell.minimumHeight
    readonly property int colorScheme: DKEnvironment.colorScheme === DKAppearance.Dark ? Brand.Dark : Brand.Light
    readonly property var playerPalette: Brand.palette(tabState.paletteSlot, colorScheme)
    // The sidebar's list; the settings tab has the foot button instead.
    readonly property var tabItems: [
        DKSidebar.item("heute", "Heute", "checklist"),
        DKSidebar.item("woche", "Woche", "calendar")
    ]

    objectName: "mainTabView"
    DKEnvironment.shellPalette: tabState.shellPalette
    // The signed-in player's colours for every brand view below.
    MVEnvironment.playerPalette: playerPalette
    DKEnvironment.fontFamilies: DKFontFamilies.create({ content: "Nunito", text: "Nunito", ui: "Nunito" })

    MainTabState {
        id: tabState
        objectName: "tabState"
        session: root.session
    }

    DKAppShell {
        id: shell

        objectName: "shell"
        anchors.fill: parent
        storageKey: "morvane.shell"
        sidebarCollapsed: root.commands.sidebarCollapsed
        onSidebarToggled: collapsed => root.commands.sidebarCollapsed = collapsed

        sidebar: Component {
            Column {
                DKSidebarBrand {
                    width: parent.width
                    title: "Morvane"
                }
                DKSidebarList {
                    objectName: "tabList"
                    width: parent.width
                    items: root.tabItems // qmllint disable unqualified
                    selection: root.session.selectedTab // qmllint disable unqualified
                    onActivated: id => root.session.selectedTab = id
                }
            }
        }

        sidebarFooter: Component {
            RowLayout {
                spacing: 4

                DKSidebarButton {
                    objectName: "settingsButton"
                    Layout.fillWidth: true
                    title: "Einstellungen"
                    kitIcon: "gear"
                    isSelected: root.session.selectedTab === "einstellungen" // qmllint disable unqualified
                    // The selected tab again changes nothing.
                    onClicked: root.session.selectedTab = "einstellungen" // qmllint disable unqualified
                }

                // What a menu bar would hold: the application's commands.
                QQC2.ToolButton {
                    id: menuButton

                    objectName: "windowMenuButton"
                    text: "☰"
                    Accessible.name: "Menü"
                    Accessible.onPressAction: if (enabled) clicked()
                    onClicked: {
                        windowMenu.active = true;
                        (windowMenu.item as QQC2.Menu).open();
                    }
                    contentItem: DKShellText {
                        text: menuButton.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        shellColor: DKShell.colors.textSecondary
                    }
                    background: Rectangle {
                        implicitWidth: 32
                        implicitHeight: 32
                        radius: 8
                        color: DKShell.colors.buttonGhostFillHoverOnMuted
                        opacity: menuButton.hovered || menuButton.down ? 1 : 0
                    }

                    // Made at the first click: a menu never opened builds no rows.
                    Loader {
                        id: windowMenu

                        objectName: "windowMenuSlot"
                        active: false
                        sourceComponent: QQC2.Menu {
                            objectName: "windowMenu"
                            parent: menuButton // qmllint disable unqualified
                            width: 340

                            Repeater {
                                model: root.commands.entries // qmllint disable unqualified
                                delegate: QQC2.MenuItem {
                                    id: menuItem

                                    required property var modelData

                                    Accessible.onPressAction: if (enabled) clicked()
                                    objectName: "menu-" + modelData.id
                                    text: modelData.title
                                    topPadding: modelData.separatorBefore ? 13 : 6
                                    onTriggered: root.commands.trigger(modelData.id) // qmllint disable unqualified
                                    contentItem: Item { // qmllint disable deferred-property-id
                                        implicitHeight: row.implicitHeight

                                        Rectangle {
                                            visible: menuItem.modelData.separatorBefore
                                            y: -7
                                            width: parent.width
                                            height: 1
                                            color: DKShell.colors.borderDefault
                                        }
                                        RowLayout {
                                            id: row

                                            anchors.fill: parent
                                            spacing: 16

                                            DKShellText {
                                                Layout.fillWidth: true
                                                text: menuItem.modelData.title
                                                shellColor: DKShell.colors.textPrimary
                                            }
                                            DKShellText {
                                                text: menuItem.modelData.shortcutText
                                                shellColor: DKShell.colors.textSecondary
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        DKAppBar {
            objectName: "appBar"
            anchors.fill: parent
            title: root.session.selectedTab === "heute" ? todayPage.title : tabState.barTitle

            // The selected page's width class and width for every brand view below.
            WidthClassModifier {
                objectName: "pageWidthClass"
                anchors.fill: parent

                TodayView {
                    id: todayPage

                    objectName: "page-heute"
                    anchors.fill: parent
                    visible: root.session.selectedTab === "heute"
                    model: root.session.todayModel
                    reminders: root.session.planReminders
                    loader: root.session.pictures
                    colorScheme: root.colorScheme
                    playerPalette: root.playerPalette
                    textScale: DKEnvironment.textScale
                    reduceMotion: DKEnvironment.reduceMotion
                    // Selecting the selected tab again changes nothing.
                    onSettingsRequested: root.session.selectedTab = "einstellungen"
                }
                // Built each time the tab is shown, so every visit loads the week afresh. Made
                // from its file: a tab never shown loads none of its views.
                Loader {
                    id: weekSlot

                    readonly property url view: "qrc:/qt/qml/Morvane/Week/WeekView.qml"

                    objectName: "page-woche"
                    anchors.fill: parent
                    active: root.session.selectedTab === "woche"
                    visible: active
                    Component.onCompleted: setSource(view, {
                        client: root.session.client,
                        loader: Qt.binding(() => root.session.pictures),
                        colorScheme: Qt.binding(() => root.colorScheme),
                        playerPalette: Qt.binding(() => root.playerPalette),
                        textScale: Qt.binding(() => DKEnvironment.textScale),
                        reduceMotion: Qt.binding(() => DKEnvironment.reduceMotion)
                    })
                }
                // Built afresh each time the tab is selected, so the settings load anew.
                Loader {
                    id: settingsSlot

                    readonly property url view: "qrc:/qt/qml/Morvane/App/SettingsView.qml"

                    objectName: "settingsSlot"
                    anchors.fill: parent
                    active: root.session.selectedTab === "einstellungen"
                    Component.onCompleted: setSource(view, {
                        objectName: "page-einstellungen",
                        session: root.session,
                        colorScheme: Qt.binding(() => root.colorScheme),
                        playerPalette: Qt.binding(() => root.playerPalette),
                        textScale: Qt.binding(() => DKEnvironment.textScale),
                        reduceMotion: Qt.binding(() => DKEnvironment.reduceMotion)
                    })
                }
            }
        }
    }

    // The day-done celebration over all tabs; only its own "Weiter" ends it. A celebration that
    // arrives while one is shown goes to the shown view; each new presentation gets a new view.
    QQC2.Popup {
        id: celebrationSheet

        objectName: "celebrationSheet"
        DKSpokenDialog.name: tabState.celebration ? tabState.celebration.title : ""
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        width: Math.min(root.width - 48, 640)
        height: Math.min(root.height - 48, 720)
        padding: 0
        modal: true
        dim: true
        closePolicy: QQC2.Popup.NoAutoClose
        visible: tabState.celebration !== null && tabState.celebration !== undefined
        onVisibleChanged: celebrationLoader.present()
        // The keyboard belongs to the sheet while it is open, not to the card behind it.
        focus: true
        readonly property SheetFocus focusReturn: SheetFocus { popup: celebrationSheet }

        background: Rectangle {
            color: Brand.colors(root.colorScheme).bg
            radius: 24
        }
        contentItem: Loader { // qmllint disable deferred-property-id
            id: celebrationLoader

            readonly property url view: "qrc:/qt/qml/Morvane/TodayScreen/CelebrationView.qml"

            objectName: "celebrationLoader"
            clip: true
            focus: true
            Component.onCompleted: present()

            // Made from its file for each presentation with the celebration it shows, gone
            // while the sheet is down.
            function present(): void {
                if (!celebrationSheet.visible) {
                    source = "";
                    return;
                }
                setSource(view, {
                    content: tabState.celebration,
                    model: Qt.binding(() => root.session.todayModel),
                    playerPalette: Qt.binding(() => root.playerPalette),
                    colorScheme: Qt.binding(() => root.colorScheme),
                    textScale: Qt.binding(() => DKEnvironment.textScale),
                    reduceMotion: Qt.binding(() => DKEnvironment.reduceMotion)
                });
            }

            // Kept as it was while the sheet goes down.
            Binding {
                target: celebrationLoader.item
                property: "content"
                when: celebrationLoader.item !== null && tabState.celebration !== null && tabState.celebration !== undefined
                value: tabState.celebration
                restoreMode: Binding.RestoreNone
            }
            Connections {
                target: celebrationLoader.item

                function onContinueRequested(): void {
                    tabState.continueCelebration();
                }
            }
        }
    }

    // The notification primer over the Today page. Its answers go to the coordinator; closing
    // it any other way only lowers the flag. Made the first time it is asked for.
    MVFirstUse {
        id: primingSlot

        view: "qrc:/qt/qml/Morvane/Settings/PushPrimingView.qml"
        wanted: tabState.showsPriming && root.session.selectedTab === "heute"
        properties: () => ({
            objectName: "pushPriming",
            parent: root,
            visible: Qt.binding(() => tabState.showsPriming && root.session.selectedTab === "heute"),
            colorScheme: Qt.binding(() => root.colorScheme),
            playerPalette: Qt.binding(() => root.playerPalette),
            textScale: Qt.binding(() => DKEnvironment.textScale),
            reduceMotion: Qt.binding(() => DKEnvironment.reduceMotion)
        })

        Connections {
            target: primingSlot.item

            function onAllowed(): void {
                tabState.allowNotifications();
            }
            function onDeclined(): void {
                tabState.declinePriming();
            }
            function onClosed(): void {
                tabState.primingClosed();
            }
        }
    }

    // The release offered gets a sheet of its own, made from its file when a release is offered;
    // closing the sheet lets the release go.
    readonly property url updateSheetView: "qrc:/qt/qml/Morvane/Update/UpdateAvailableSheet.qml"

    Connections {
        target: tabState

        function onOfferedUpdateChanged(): void {
            if (tabState.offeredUpdate === null || tabState.offeredUpdate === undefined)
                return;
            const component = Qt.createComponent(root.updateSheetView);
            const sheet = component.createObject(root, {
                objectName: "updateSheet",
                release: tabState.offeredUpdate,
                colorScheme: Qt.binding(() => root.colorScheme),
                playerPalette: Qt.binding(() => root.playerPalette)
            }) as QQC2.Popup;
            if (!sheet) {
                console.warn("The update sheet could not be made:", component.errorString());
                return;
            }
            sheet.closed.connect(() => {
                tabState.dismissUpdate();
                sheet.destroy();
            });
            sheet.open();
        }
    }
}
