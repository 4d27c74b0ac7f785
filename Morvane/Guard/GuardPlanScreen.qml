import QtQuick
import Morvane.Brand
import Morvane.Guard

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

    // The page of the view's phase, each made from its file when its phase comes: the first
    // frame, while the day loads, waits for neither.
    Loader {
        id: content

        readonly property string phase: root.view.phaseName

        anchors.fill: parent
        focus: true
        onPhaseChanged: showPhase()
        Component.onCompleted: showPhase()

        function showPhase(): void {
            if (phase === "form") {
                setSource("qrc:/qt/qml/Morvane/Guard/GuardFormPage.qml", {
                    view: root.view,
                    sickOptions: Qt.binding(() => root.sickOptions),
                    reduceMotion: Qt.binding(() => root.reduceMotion),
                    playerPalette: Qt.binding(() => root.playerPalette)
                });
            } else if (phase === "success") {
                setSource("qrc:/qt/qml/Morvane/Guard/GuardSuccessPage.qml", {
                    view: root.view,
                    widthClass: Qt.binding(() => root.widthClass),
                    reduceMotion: Qt.binding(() => root.reduceMotion)
                });
            } else {
                source = "";
            }
        }
    }

    // --- The sheets and the primer, each made the first time it opens: the overlay's first frame
    // shows none of them ---

    MVFirstUse {
        id: freiSlot

        view: "qrc:/qt/qml/Morvane/Brand/ConfirmSheet.qml"
        wanted: root.view.showsFrei
        properties: () => ({
            objectName: "freiSheet",
            parent: root,
            visible: Qt.binding(() => root.view.showsFrei),
            title: "Heute frei nehmen?",
            message: "Der Tag zählt dann nicht für die Serie. Das lässt sich heute nicht mehr ändern.",
            confirm: "Heute frei",
            playerPalette: Qt.binding(() => root.playerPalette),
            reduceMotion: Qt.binding(() => root.reduceMotion),
            action: () => root.view.takeDayOff()
        })

        Connections {
            target: freiSlot.item

            function onClosed(): void {
                root.view.sheetDismissed();
            }
        }
    }

    MVFirstUse {
        id: sickSlot

        view: "qrc:/qt/qml/Morvane/Settings/SickSheet.qml"
        wanted: root.view.showsSick
        properties: () => ({
            objectName: "sickSheet",
            parent: root,
            visible: Qt.binding(() => root.view.showsSick),
            options: Qt.binding(() => root.sickOptions),
            playerPalette: Qt.binding(() => root.playerPalette),
            reduceMotion: Qt.binding(() => root.reduceMotion),
            action: since => root.view.reportSick(since)
        })

        Connections {
            target: sickSlot.item

            function onClosed(): void {
                root.view.sheetDismissed();
            }
        }
    }

    // The primer's answers go to the coordinator through the controller; closing it any other
    // way only lowers the flag.
    MVFirstUse {
        id: primingSlot

        readonly property bool shows: root.controller !== null && root.controller.showsPriming

        view: "qrc:/qt/qml/Morvane/Settings/PushPrimingView.qml"
        wanted: shows
        properties: () => ({
            objectName: "pushPriming",
            parent: root,
            visible: Qt.binding(() => primingSlot.shows),
            playerPalette: Qt.binding(() => root.playerPalette),
            reduceMotion: Qt.binding(() => root.reduceMotion)
        })

        Connections {
            target: primingSlot.item

            function onAllowed(): void {
                root.controller.allowNotifications();
            }
            function onDeclined(): void {
                root.controller.declinePriming();
            }
            function onClosed(): void {
                if (root.controller)
                    root.controller.primingClosed();
            }
        }
    }

    Loader {
        active: root.view.hasTestClose
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        sourceComponent: GhostButtonStyle {
            objectName: "testCloseButton"
            text: "Schließen (Test)"
            onClicked: root.view.testCloseTapped() // qmllint disable unqualified
        }
    }
}
