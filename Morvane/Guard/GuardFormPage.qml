import QtQuick
import Morvane.Brand
import Morvane.Guard
import Morvane.PackFlow

// The planning page: the pack flow in guard mode, with no day off, sickness or way back of its
// own (the ways out stand in for them on every step) and the guard's summary as its last step.
// The planning screen makes it from its file once the day has loaded, so that the overlay's
// first frame does not wait for the pack flow's types.
PackFlowView {
    id: page

    required property GuardPlanView view
    required property var sickOptions

    objectName: "packFlow"
    model: view.model
    reminders: view.reminders
    guardMode: true
    startStep: view.startStep()
    footer: Component {
        GuardExitOptions {
            width: parent ? parent.width : 0
            view: page.view // qmllint disable unqualified
            wide: page.widthClass === BrandLayout.Wide // qmllint disable unqualified
            playerPalette: page.playerPalette // qmllint disable unqualified
            sickOptions: page.sickOptions // qmllint disable unqualified
        }
    }
    summary: Component {
        GuardPlanForm {
            view: page.view // qmllint disable unqualified
            playerPalette: page.playerPalette // qmllint disable unqualified
            widthClass: page.widthClass // qmllint disable unqualified
            sickOptions: page.sickOptions // qmllint disable unqualified
        }
    }
}
