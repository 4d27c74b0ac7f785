import QtQuick
import DesignKit

// Internal to the panel list: a selectable row around the caller's label, with the hover and selection
// background and the kit's focus ring while the list has the keyboard.
DKPressButton {
    id: root

    property bool isSelected: false
    property bool showsFocusRing: false
    default property alias label: holder.data

    focusPolicy: Qt.NoFocus
    // The platform's plain button: no press scale.
    scale: 1
    implicitHeight: Math.max(32, holder.childrenRect.height + 8)
    Accessible.role: Accessible.Button
    Accessible.selected: isSelected
    Accessible.selectable: true

    contentItem: Rectangle { // qmllint disable deferred-property-id
        objectName: "panelRowBackground"
        radius: 8
        readonly property color inset: DKShell.colors.surfaceInset
        color: Qt.rgba(inset.r, inset.g, inset.b, inset.a * DKPanelListRules.rowFillOpacity(root.isSelected, root.hovered))

        Item {
            id: holder

            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            anchors.topMargin: 4
            anchors.bottomMargin: 4
        }
    }

    DKFocusRing {
        objectName: "focusRing"
        focused: root.showsFocusRing && root.isSelected
        cornerRadius: 8
        ringColor: DKShell.colors.textAccentDisplay
    }
}
