import QtQuick
import DesignKit
import Morvane.Brand
import Morvane.TodayScreen

// One item of the user's own pack: its mascot, kicker, title and check symbol in the slot's
// colours. An interactive card is a button that reports `toggle`; the caller ticks the item and
// hands the new `done` back. A tick (open → done) jumps the card with a burst of stars and a
// rising "+1"; the mascot changes its pose a moment after every change.
//
// The proof control goes into `proofControl`: a slot at the card's trailing edge, `trailingInset`
// wide, that the card keeps free of its own content.
//     ItemCardView { item: entry.item; trailingInset: 52; proofControl: OwnProofChip { anchors.centerIn: parent } }
Item {
    id: root

    // A PlanItem (title, done).
    required property var item
    property int slot: Brand.One
    // The kicker text, or null.
    property var kicker: null
    property bool isInteractive: true
    // The note under the title, or null.
    property var note: null
    property real trailingInset: 0
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false
    // The caller's proof control, laid into the trailing slot.
    property alias proofControl: proofSlot.data

    readonly property bool done: item ? Boolean(item.done) : false
    readonly property alias jumps: moments.jumps
    readonly property alias isJumping: moments.isJumping
    readonly property alias pose: moments.pose
    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property color tint: slot === Brand.One ? colors.buddy1 : slot === Brand.Two ? colors.buddy2 : colors.buddy3
    readonly property string spokenLabel: TodayScreenTexts.spokenPrefix(slot) + ": " + (item ? item.title : "")

    // The state's colours and symbol follow `done` with ease-out 0.2 s (the brand fade under
    // reduce motion).
    property color fillColor: Brand.itemCardFill(tint, colors.surface, done)
    property color inkColor: Brand.itemCardInk(tint, done, colorScheme)
    property real doneProgress: done ? 1 : 0
    BrandAnimationModifier on fillColor { reduceMotion: root.reduceMotion; carriesOpacity: true; duration: 200 }
    BrandAnimationModifier on inkColor { reduceMotion: root.reduceMotion; carriesOpacity: true; duration: 200 }
    BrandAnimationModifier on doneProgress { reduceMotion: root.reduceMotion; carriesOpacity: true; duration: 200 }

    readonly property font titleFont: {
        const face = Brand.font(Brand.Headline, textScale);
        face.strikeout = done;
        return face;
    }

    signal toggle()

    implicitHeight: card.implicitHeight
    activeFocusOnTab: isInteractive
    // The trailing slot belongs to the caller's control: a press there is the control's alone
    // and never ticks the card.
    containmentMask: QtObject {
        function contains(point: point): bool {
            const slotLeft = root.width - 16 - root.trailingInset;
            return point.x >= 0 && point.y >= 0 && point.x < root.width && point.y < root.height
                && !(root.trailingInset > 0 && point.x >= slotLeft && point.x < root.width - 16);
        }
    }

    Accessible.role: isInteractive ? Accessible.CheckBox : Accessible.StaticText
    Accessible.name: spokenLabel
    Accessible.description: done ? "erledigt" : "offen"
    Accessible.checkable: isInteractive
    Accessible.checked: done
    Accessible.onPressAction: if (root.isInteractive) root.toggle()
    // A tick acts once per press, not on the key's auto-repeat.
    Keys.onSpacePressed: event => { if (root.isInteractive && !event.isAutoRepeat) root.toggle(); }
    Keys.onReturnPressed: event => { if (root.isInteractive && !event.isAutoRepeat) root.toggle(); }

    ItemCardState {
        id: moments

        done: root.done
        reduceMotion: root.reduceMotion
    }

    // The jump: the card rises and lands, squashed about the bottom centre of where it rests.
    DKKeyframeAnimator {
        objectName: "jumpAnimator"
        trigger: moments.jumps
        playsUnderReduceMotion: true

        DKKeyframeTrack {
            id: lift
            objectName: "liftTrack"
            initialValue: 0

            DKSpringKeyframe { value: -18; duration: 0.18; spring: DKMotion.springWithDuration(0.5, 0) }
            DKSpringKeyframe { value: 0; duration: 0.26; spring: DKMotion.springWithDuration(0.5, 0.3) }
            DKLinearKeyframe { value: 0; duration: 0.56 - 0.18 - 0.26 }
        }
        DKKeyframeTrack {
            id: squashX
            objectName: "squashXTrack"
            initialValue: 1

            DKLinearKeyframe { value: 0.96; duration: 0.08 }
            DKLinearKeyframe { value: 1; duration: 0.2 }
            DKLinearKeyframe { value: 1.03; duration: 0.08 }
            DKSpringKeyframe { value: 1; duration: 0.2; spring: DKMotion.springWithDuration(0.5, 0) }
        }
        DKKeyframeTrack {
            id: squashY
            objectName: "squashYTrack"
            initialValue: 1

            DKLinearKeyframe { value: 1.04; duration: 0.08 }
            DKLinearKeyframe { value: 1; duration: 0.2 }
            DKLinearKeyframe { value: 0.97; duration: 0.08 }
            DKSpringKeyframe { value: 1; duration: 0.2; spring: DKMotion.springWithDuration(0.5, 0) }
        }
    }

    Item {
        id: body

        objectName: "cardBody"
        width: root.width
        height: card.height
        transform: [
            Translate { y: lift.value },
            Scale {
                origin.x: body.width / 2
                origin.y: body.height
                xScale: squashX.value
                yScale: squashY.value
            }
        ]

        CardModifier {
            id: card

            width: body.width
            fill: root.fillColor
            edge: Brand.cardLedge(root.tint, root.colorScheme)
            pressed: press.pressed
            hovered: pointer.shown
            animatesPress: root.isInteractive
            reduceMotion: root.reduceMotion
            colorScheme: root.colorScheme

            Item {
                width: parent.width
                height: Math.max(72 - 32, row.height)

                Row {
                    id: row

                    width: parent.width - root.trailingInset
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12

                    // The figure of the current pose fades in over the one it replaces.
                    Item {
                        id: mascot

                        property string currentPose: ""
                        property string fadingPose: ""
                        property real fade: 1

                        width: 72 * root.textScale
                        height: width
                        anchors.verticalCenter: parent.verticalCenter

                        BuddyImage {
                            objectName: "fadingFigure"
                            visible: mascot.fadingPose.length > 0 && mascot.fade < 1
                            opacity: 1 - mascot.fade
                            slot: root.slot
                            pose: mascot.fadingPose
                            size: 72
                            breathes: true
                            textScale: root.textScale
                            reduceMotion: root.reduceMotion
                        }
                        BuddyImage {
                            objectName: "figure-" + mascot.currentPose
                            opacity: mascot.fade
                            slot: root.slot
                            pose: mascot.currentPose
                            size: 72
                            breathes: true
                            textScale: root.textScale
                            reduceMotion: root.reduceMotion
                        }
                        NumberAnimation {
                            id: poseFade
                            target: mascot
                            property: "fade"
                            from: 0
                            to: 1
                            duration: Brand.fadeDuration
                            easing: Brand.easeOut
                        }
                        Connections {
                            target: moments

                            function onPoseChanged(): void {
                                if (mascot.currentPose.length === 0) {
                                    mascot.currentPose = moments.pose;
                                    return;
                                }
                                mascot.fadingPose = mascot.currentPose;
                                mascot.currentPose = moments.pose;
                                poseFade.restart();
                            }
                        }
                        Component.onCompleted: currentPose = moments.pose
                    }
                    Column {
                        width: row.width - mascot.width - check.width - 2 * row.spacing - 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4

                        Text {
                            objectName: "kicker"
                            Accessible.ignored: true // the card speaks for its texts
                            width: parent.width
                            visible: root.kicker !== null && root.kicker !== undefined
                            text: visible ? String(root.kicker).toUpperCase() : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: Brand.face("Nunito-ExtraBold", 13, root.textScale)
                            color: root.inkColor
                        }
                        Text {
                            objectName: "title"
                            Accessible.ignored: true // the card speaks for its texts
                            width: parent.width
                            text: root.item ? root.item.title : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font: root.titleFont
                            color: root.inkColor
                        }
                        Text {
                            objectName: "note"
                            Accessible.ignored: true // the card speaks for its texts
                            width: parent.width
                            visible: root.note !== null && root.note !== undefined
                            text: visible ? "„" + String(root.note) + "“" : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font: Brand.face("Nunito-Bold", 13, root.textScale)
                            color: root.inkColor
                        }
                    }
                    Item {
                        id: check

                        objectName: "check"
                        width: 24 * root.textScale
                        height: width
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.ignored: true

                        ItemCardSymbol {
                            kind: "circle"
                            side: check.width
                            color: root.inkColor
                            opacity: 1 - root.doneProgress
                            visible: opacity > 0
                        }
                        ItemCardSymbol {
                            kind: "checkmarkCircleFill"
                            side: check.width
                            color: root.inkColor
                            knockout: root.fillColor
                            opacity: root.doneProgress
                            visible: opacity > 0
                        }
                    }
                }
            }
        }

        // Where the caller's proof control sits: the trailing inset, over the card's face.
        Item {
            id: proofSlot

            objectName: "proofSlot"
            anchors.right: parent.right
            anchors.rightMargin: 16
            y: 0
            width: root.trailingInset
            height: card.height - 4
        }

        PlusOne {
            objectName: "plusOne"
            anchors.top: parent.top
            anchors.right: parent.right
            trigger: moments.jumps
            colorScheme: root.colorScheme
            textScale: root.textScale
        }
        StarBurst {
            objectName: "starBurst"
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            trigger: moments.jumps
            color: root.tint
            textScale: root.textScale
        }
    }

    MVPointerArea {
        id: pointer

        anchors.fill: parent
        clickable: root.isInteractive
        reduceMotion: root.reduceMotion
    }
    TapHandler {
        id: press

        enabled: root.isInteractive
        onTapped: root.toggle()
    }
    // Under keyboard focus, the brand ring around the card.
    MVFocusRing {
        objectName: "focusRing"
        anchors.fill: body
        color: root.colors.ink
        visible: root.activeFocus && DKInputModalityTracker.keyboard
    }
}
