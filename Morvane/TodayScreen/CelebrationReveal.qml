import QtQuick
import Morvane.Brand
import Morvane.TodayScreen

// One block of the celebration rising into place: hidden (transparent, 8 low) until `shown`, then
// faded in and raised with ease-out 0.3 s after index × 0.06 s; under reduce motion every block
// fades in at once with the brand fade. A block made already shown shows at once.
//     CelebrationReveal { index: 1; shown: root.shown; width: parent.width; Text { width: parent.width } }
Item {
    id: root

    property int index: 0
    property bool shown: false
    property bool reduceMotion: false
    default property alias content: holder.data

    readonly property int delay: CelebrationRules.revealDelay(index, reduceMotion)
    readonly property int duration: CelebrationRules.revealDuration(reduceMotion)

    implicitHeight: holder.childrenRect.height
    opacity: shown ? 1 : 0

    Behavior on opacity {
        SequentialAnimation {
            PauseAnimation { duration: root.delay }
            NumberAnimation { duration: root.duration; easing: Brand.easeOut }
        }
    }

    Item {
        id: holder

        width: root.width
        height: root.height
        transform: Translate {
            id: rise

            y: CelebrationRules.revealOffset(root.shown, root.reduceMotion)

            Behavior on y {
                SequentialAnimation {
                    PauseAnimation { duration: root.delay }
                    NumberAnimation { duration: root.duration; easing: Brand.easeOut }
                }
            }
        }
    }
}
