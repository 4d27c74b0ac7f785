import QtQuick
import Morvane.Brand

// Animates changes of one property and honours reduce motion (View.brandAnimation):
//     BrandAnimationModifier on opacity { reduceMotion: root.reduceMotion; carriesOpacity: true }
// Normally the given ease-out animation runs; under reduce motion a fade still runs with the
// brand fade (0.15 s) and anything else changes at once.
Behavior {
    id: root

    property bool reduceMotion: false
    property bool carriesOpacity: false
    // The normal animation: ease-out over this many milliseconds.
    property int duration: Brand.fadeDuration

    readonly property int choice: Brand.animationChoice(reduceMotion, carriesOpacity)

    enabled: choice !== Brand.None

    PropertyAnimation {
        duration: root.choice === Brand.Fade ? Brand.fadeDuration : root.duration
        easing: Brand.easeOut
    }
}
