import QtQuick
import Morvane.Brand
import Morvane.Guard
import Morvane.PackFlow

// After the save: the cheering trio, the title and, when the partner has packed already, the
// partner's pack all at once and without sound. Made from its file when the save has gone through.
Item {
    id: success

    required property GuardPlanView view
    required property int widthClass
    required property bool reduceMotion

    // Read once, when the screen is built.
    property var partnerItems: []
    readonly property bool reveals: partnerItems.length > 0
    Component.onCompleted: partnerItems = view.partnerRevealItems()

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 680)
        spacing: 32
        opacity: success.view.leaving ? 0 : 1
        Behavior on opacity {
            enabled: !success.reduceMotion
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
            widthClass: success.widthClass
            Accessible.role: Accessible.Heading
        }
        PackReveal {
            objectName: "successReveal"
            width: parent.width
            visible: success.reveals
            partnerName: success.view.model ? success.view.model.partnerName : ""
            items: success.partnerItems
            playsSound: false
            staggers: false
            compact: true
            showsHeading: true
        }
    }
}
