import QtQuick
import Morvane.Brand
import Morvane.Guard
import Morvane.PackFlow
import Morvane.Settings

// What the guard's planning view shows, filling the overlay's form window: nothing while the day
// loads, the planning page with its ways out (day off, sickness, start without a plan) and its two
// sheets while the form shows, the success screen after a save, and the notification primer over
// the planning page while the controller says so. Escape does nothing.
FocusScope {
    id: root

    required property GuardPlanView view
    // None: no primer.
    property OverlayController controller: null

    readonly property var day: view.model ? view.model.today : null
    readonly property brandColors colors: Brand.colors(Brand.Light)
    readonly property mvPlayerPalette playerPalette: Brand.palette(day && day.me.slot === 1 ? "b" : "a", Brand.Light)
    readonly property int widthClass: BrandLayout.widthClass(width)
    readonly property bool reduceMotion: view.reduceMotion
    readonly property var sickOptions: day && day.sickOptions ? day.sickOptions : []

    // The brand views below: the overlay's own light colours and width class (it has no page width).
    MVEnvironment.colorScheme: Brand.Light
    MVEnvironment.playerPalette: playerPalette
    MVEnvironment.widthClass: widthClass
    focus: true
    Keys.onEscapePressed: event => event.accepted = true

    Rectangle {
        anchors.fill: parent
        color: root.colors.bg
    }

    Loader {
        id: content
        anchors.fill: parent
        focus: true
        sourceComponent: root.view.phaseName === "form" ? formPage
                       : root.view.phaseName === "success" ? successPage : null
    }

    // The pack flow in guard mode: no day off, sickness or way back of its own (the ways out
    // stand in for them on every step), the guard's summary as its last step.
    Component {
        id: formPage
        PackFlowView {
            objectName: "packFlow"
            model: root.view.model // qmllint disable unqualified
            reminders: root.view.reminders // qmllint disable unqualified
            guardMode: true
            startStep: root.view.startStep() // qmllint disable unqualified
            reduceMotion: root.reduceMotion // qmllint disable unqualified
            playerPalette: root.playerPalette // qmllint disable unqualified
            footer: Component {
                GuardExitOptions {
                    width: parent ? parent.width : 0
                    view: root.view // qmllint disable unqualified
                    wide: root.widthClass === BrandLayout.Wide // qmllint disable unqualified
                    playerPalette: root.playerPalette // qmllint disable unqualified
                    sickOptions: root.sickOptions // qmllint disable unqualified
                }
            }
            summary: Component {
                GuardPlanForm {
                    view: root.view // qmllint disable unqualified
                    playerPalette: root.playerPalette // qmllint disable unqualified
                    widthClass: root.widthClass // qmllint disable unqualified
                    sickOptions: root.sickOptions // qmllint disable unqualified
                }
            }
        }
    }

    // After the save: the cheering trio, the title and, when the partner has packed already,
    // the partner's pack all at once and without sound.
    Component {
        id: successPage
        Item {
            id: success
            // Read once, when the screen is built.
            property var partnerItems: []
            readonly property bool reveals: partnerItems.length > 0
            Component.onCompleted: partnerItems = root.view.partnerRevealItems() // qmllint disable unqualified

            Column {
                anchors.centerIn: parent
                width: Math.min(parent.width - 64, 680)
                spacing: 32
                opacity: root.view.leaving ? 0 : 1 // qmllint disable unqualified
                Behavior on opacity {
                    enabled: !root.reduceMotion // qmllint disable unqualified
                    NumberAnimation { duration: 400; easing: Brand.easeOut }
                }
                TrioImage {
                    objectName: "successTrio"
                    anchors.horizontalCenter: parent.horizontalCenter
                    asset: "trio-cheer"
                    size: success.reveals ? 200 : 340
                }
                DisplayTitleModifier {
                    objectName: "successTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "Plan steht. Los geht's."
                    widthClass: root.widthClass // qmllint disable unqualified
                    Accessible.role: Accessible.Heading
                }
                PackReveal {
                    objectName: "successReveal"
                    width: parent.width
                    visible: success.reveals
                    partnerName: root.view.model ? root.view.model.partnerName : "" // qmllint disable unqualified
                    items: success.partnerItems
                    playsSound: false
                    staggers: false
                    compact: true
                    showsHeading: true
                }
            }
        }
    }

    ConfirmSheet {
        id: freiSheet
        objectName: "freiSheet"
        title: "Heute frei nehmen?"
        message: "Der Tag zählt dann nicht für die Serie. Das lässt sich heute nicht mehr ändern."
        confirm: "Heute frei"
        playerPalette: root.playerPalette
        reduceMotion: root.reduceMotion
        action: () => root.view.takeDayOff()
        onClosed: root.view.sheetDismissed()
    }

    SickSheet {
        id: sickSheet
        objectName: "sickSheet"
        options: root.sickOptions
        playerPalette: root.playerPalette
        reduceMotion: root.reduceMotion
        action: since => root.view.reportSick(since)
        onClosed: root.view.sheetDismissed()
    }

    // The sheets follow the view's flags; a sheet that closes itself reports it.
    Connections {
        target: root.view
        function onShowsFreiChanged(): void {
            if (root.view.showsFrei)
                freiSheet.open()
            else
                freiSheet.close()
        }
        function onShowsSickChanged(): void {
            if (root.view.showsSick)
                sickSheet.open()
            else
                sickSheet.close()
        }
    }

    // The primer's answers go to the coordinator through the controller; closing it any other
    // way only lowers the flag.
    PushPrimingView {
        objectName: "pushPriming"
        visible: root.controller !== null && root.controller.showsPriming
        playerPalette: root.playerPalette
        reduceMotion: root.reduceMotion
        onAllowed: root.controller.allowNotifications()
        onDeclined: root.controller.declinePriming()
        onClosed: {
            if (root.controller)
                root.controller.primingClosed()
        }
    }

    GhostButtonStyle {
        objectName: "testCloseButton"
        visible: root.view.hasTestClose
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        text: "Schließen (Test)"
        onClicked: root.view.testCloseTapped()
    }
}
