import QtQuick
import QtQuick.Layouts
import DesignKit

// One row of a settings group: title and optional description on the leading side, the control
// (the row's children) on the trailing side, at least the density's tap target high.
//
// With `toggling` a tap on the text flips `isOn` and emits `toggled`; without it the text ignores
// taps. With `controlReadsTitle` the control announces the title itself: the text is silent and
// the control carries the description as its hint.
Item {
    id: root

    property string title
    // Empty: none.
    property string description
    property bool controlReadsTitle: false
    property bool toggling: false
    property bool isOn: false
    default property alias control: controlSlot.data
    readonly property string controlHint: DKSurfaces.hint(controlReadsTitle, description)
    readonly property alias textColumn: textColumn

    // The user tapped the text of a toggling row; `isOn` is already flipped.
    signal toggled()

    function applyHint(): void {
        for (let i = 0; i < controlSlot.children.length; ++i)
            controlSlot.children[i].Accessible.description = root.controlHint;
    }

    implicitWidth: row.implicitWidth + 32
    implicitHeight: Math.max(DKSurfaces.rowMinimumHeight(DKEnvironment.density), row.implicitHeight + 24)
    Layout.fillWidth: true
    onControlHintChanged: applyHint()

    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16

        Item {
            id: textColumn

            objectName: "textColumn"
            implicitWidth: texts.implicitWidth
            implicitHeight: texts.implicitHeight
            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: DKSurfaces.spokenText(root.title, root.description)
            Accessible.ignored: root.controlReadsTitle

            ColumnLayout {
                id: texts

                width: parent.width
                spacing: 4

                DKText {
                    role: DKTypography.Small
                    strong: true
                    text: root.title
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    Accessible.ignored: true
                }

                DKText {
                    visible: root.description.length > 0
                    role: DKTypography.Small
                    tone: DKTextTone.Secondary
                    text: root.description
                    wrapMode: Text.Wrap
                    Layout.fillWidth: true
                    Accessible.ignored: true
                }
            }

            TapHandler {
                onTapped: {
                    if (!root.toggling)
                        return;
                    DKTwoWay.write(root, "isOn", !root.isOn);
                    root.toggled();
                }
            }
        }

        Item {
            id: controlSlot

            objectName: "controlSlot"
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
            onChildrenChanged: root.applyHint()
        }
    }
}
