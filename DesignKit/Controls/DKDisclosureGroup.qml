import QtQuick
import QtQuick.Layouts
import DesignKit

// An expandable section: a header row with a chevron and a label, and the content below it
// while `expanded`. A click on the header flips `expanded`; callers may also bind it. The header
// label is `title` in bold, or any item given as `label`. Children are the content.
ColumnLayout {
    id: root

    property bool expanded: false
    property string title
    // A header of the caller's own, in place of the title.
    property Component label
    // What the header is named to assistive technology; set it with a custom label, which has no title.
    property string accessibleLabel: title
    default property alias content: body.data
    // From the environment.
    readonly property bool reduceMotion: DKEnvironment.reduceMotion
    readonly property alias header: header

    spacing: DKDisclosure.spacing

    DKTokenColors {
        id: tokens
    }

    DKPressButton {
        id: header

        objectName: "header"
        Layout.fillWidth: true
        implicitHeight: Math.max(DKDisclosure.headerMinimumHeight, headerRow.implicitHeight)
        Accessible.role: Accessible.Button
        Accessible.name: root.accessibleLabel
        Accessible.description: DKDisclosure.spokenValue(root.expanded)
        onClicked: DKTwoWay.write(root, "expanded", !root.expanded)

        contentItem: Item { // qmllint disable deferred-property-id
            RowLayout {
                id: headerRow

                anchors.fill: parent
                spacing: DKDisclosure.spacing

                DKIcon {
                    objectName: "chevron"
                    kit: DKKitIcon.ChevronRight
                    size: DKIconSize.Sm
                    color: tokens.color("textMuted")
                    rotation: DKDisclosure.rotation(root.expanded)
                    Behavior on rotation {
                        enabled: !root.reduceMotion
                        DKMotionAnimation { curve: DKDisclosure.chevronMotion(false).motionCurve }
                    }
                }

                Loader {
                    Layout.fillWidth: true
                    sourceComponent: root.label ? root.label : titleComponent
                }
            }

            DKFocusRing {
                objectName: "focusRing"
                focused: header.activeFocus
                cornerRadius: 6
            }
        }
    }

    Component {
        id: titleComponent

        DKDisclosureTitle {
            text: root.title // qmllint disable unqualified
        }
    }

    Item {
        // The content, shown while expanded; it fades in and out.
        id: body

        objectName: "content"
        Layout.fillWidth: true
        implicitHeight: childrenRect.height
        visible: opacity > 0
        opacity: root.expanded ? 1 : 0
        Layout.preferredHeight: root.expanded ? implicitHeight : 0
        clip: true
        Behavior on opacity { DKMotionAnimation { curve: DKDisclosure.contentMotion(root.reduceMotion).motionCurve } }
        Behavior on Layout.preferredHeight {
            DKMotionAnimation { curve: DKDisclosure.contentMotion(root.reduceMotion).motionCurve }
        }
    }
}
