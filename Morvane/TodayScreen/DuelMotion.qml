import QtQuick
import DesignKit
import Morvane.Brand

// A change of one property of the duel bar along a kit curve (a spring or an ease), honouring
// reduce motion as the brand's animation does: then a change that carries opacity still fades
// with the brand's fade, and any other change happens at once.
//     DuelMotion on split { curve: DKMotion.spring(0.5, 0.8); reduceMotion: root.reduceMotion }
Behavior {
    id: root

    property dkMotionCurve curve
    property bool reduceMotion: false
    property bool carriesOpacity: false

    readonly property int choice: Brand.animationChoice(reduceMotion, carriesOpacity)

    enabled: choice !== Brand.None

    PropertyAnimation {
        duration: root.choice === Brand.Fade ? Brand.fadeDuration : root.curve.milliseconds
        easing: root.choice === Brand.Fade ? Brand.easeOut : root.curve.easing
    }
}
