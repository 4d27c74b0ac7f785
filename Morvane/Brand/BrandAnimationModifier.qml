import QtQuick
import Morvane.Brand

// Animates changes of one property and honours reduce motion (View.brandAnimation):
//     BrandAnimationModifier on opacity { reduceMotion: root.reduceMotion; carriesOpacity: true }
// Normally the given ease-out animation runs; under reduce motion a fade still runs with the
// brand fade (0.15 s) and anything else changes at once.
Behavior {
    id: root

    property bool reduceMotion: MVEnvironment.reduceMotion
    property bool carriesOpacity: false
    // The normal animation: ease-out over this many milliseconds.
    property int duration: Brand.fadeDuration

    readonly property int choice: Brand.animationChoice(reduceMotion, carriesOpacity)
    // The length of the animation that runs (none when the change is not animated).
    readonly property int effectiveDuration: choice === Brand.None ? 0
                                           : choice === Brand.Fade ? Brand.fadeDuration : duration

    enabled: choice !== Brand.None

    PropertyAnimation {
        duration: root.effectiveDuration
        easing: Brand.easeOut
    }
}
