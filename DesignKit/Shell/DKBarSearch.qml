pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic as QQC2
import QtQuick.Layouts
import DesignTokens as DesignTokens
import DesignKit

// A compact search for a bar: a magnifier button that opens into a search field in place. Ctrl+F opens it
// from anywhere in the window, Escape and the clear button empty and close it, and with `movesDown` the
// Down arrow and Return hand the keyboard on to the content below (moveDown).
//
//   DKBarSearch { text: model.query; prompt: "Suchen"; onTextEdited: model.query = text }
Item {
    id: root

    // The caller's text; written here only by typing and clearing (textEdited follows each).
    property string text
    property string prompt
    property bool movesDown: false

    // The user opened the field.
    property bool expanded: false
    readonly property bool fieldShown: expanded || input.activeFocus || text.length > 0
    readonly property alias input: input

    signal textEdited(string text)
    signal moveDown()

    function open(): void {
        root.expanded = true;
        input.forceActiveFocus();
    }

    function clearAndClose(): void {
        root.writeText("");
        root.expanded = false;
        input.focus = false;
        // After the field has given way to the button.
        Qt.callLater(() => magnifier.forceActiveFocus()); // qmllint disable type
    }

    function writeText(value: string): void {
        if (root.text === value)
            return;
        DKTwoWay.write(root, "text", value);
        root.textEdited(value);
    }

    implicitWidth: fieldShown ? field.implicitWidth : magnifier.implicitWidth
    implicitHeight: Math.max(44, field.height, magnifier.implicitHeight)
    Layout.minimumWidth: fieldShown ? 140 : magnifier.implicitWidth
    Layout.preferredWidth: fieldShown ? 220 : magnifier.implicitWidth
    Layout.maximumWidth: fieldShown ? 220 : magnifier.implicitWidth

    Shortcut {
        sequence: DKAppShellMetrics.searchShortcut
        onActivated: root.open()
    }

    DKTransition {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: magnifier.implicitWidth
        height: magnifier.implicitHeight
        kind: DKTransitionKind.Section
        shown: !root.fieldShown

        DKButton {
            id: magnifier

            objectName: "searchButton"
            anchors.fill: parent
            kind: DKButtonStyle.Ghost
            iconOnly: true
            iconName: "magnifier"
            text: DKAppShellMetrics.searchLabel()
            Accessible.name: text
            readonly property string toolTipText: DKAppShellMetrics.searchToolTip()
            QQC2.ToolTip.text: toolTipText
            QQC2.ToolTip.visible: hovered
            QQC2.ToolTip.delay: 500
            onClicked: root.open()
            iconColor: hovered ? DKShell.colors.textPrimary : DKShell.colors.textSecondary
        }
    }

    DKTransition {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(220, Math.max(140, root.width))
        height: 32
        kind: DKTransitionKind.Section
        shown: root.fieldShown

        Rectangle {
            id: field

            objectName: "searchField"
            anchors.fill: parent
            implicitWidth: 220
            radius: 8
            color: DKShell.colors.surfaceField
            border.width: 1
            border.color: DKShell.colors.borderControlRest

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 8

                DKIcon {
                    objectName: "searchFieldIcon"
                    kit: DKKitIcon.Magnifier
                    size: DKIconSize.Md
                    color: DKShell.colors.textMuted
                }

                TextInput {
                    id: input

                    objectName: "searchInput"
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: root.text
                    font: fontSource.font
                    color: DKShell.colors.textPrimary
                    selectionColor: Qt.rgba(field.accent.r, field.accent.g, field.accent.b, 0.3)
                    selectedTextColor: DKShell.colors.textPrimary
                    selectByMouse: true
                    clip: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: root.prompt
                    cursorDelegate: Rectangle {
                        width: 1.5
                        color: field.accent
                        visible: input.cursorVisible
                        SequentialAnimation on opacity {
                            running: input.cursorVisible
                            loops: Animation.Infinite
                            PropertyAction { value: 1 }
                            PauseAnimation { duration: 530 }
                            PropertyAction { value: 0 }
                            PauseAnimation { duration: 530 }
                        }
                    }
                    onTextEdited: root.writeText(input.text)
                    onActiveFocusChanged: {
                        if (!activeFocus && root.text.length === 0)
                            root.expanded = false;
                    }
                    Keys.onEscapePressed: event => {
                        root.clearAndClose();
                        event.accepted = true;
                    }
                    Keys.onDownPressed: event => {
                        event.accepted = root.movesDown;
                        if (root.movesDown)
                            root.moveDown();
                    }
                    Keys.onReturnPressed: event => {
                        event.accepted = root.movesDown;
                        if (root.movesDown)
                            root.moveDown();
                    }
                    Keys.onEnterPressed: event => {
                        event.accepted = root.movesDown;
                        if (root.movesDown)
                            root.moveDown();
                    }

                    DKShellText {
                        objectName: "searchPrompt"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        visible: input.text.length === 0
                        text: root.prompt
                        shellColor: DKShell.colors.textMuted
                    }
                }

                DKPressButton {
                    id: clear

                    objectName: "searchClear"
                    visible: root.text.length > 0
                    focusPolicy: Qt.NoFocus
                    // A 20-point glyph with a 44-point hit area.
                    implicitWidth: 44
                    implicitHeight: 44
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    Layout.leftMargin: -12
                    Layout.rightMargin: -12
                    Accessible.name: DKAppShellMetrics.clearSearchLabel()
                    onClicked: root.clearAndClose()

                    contentItem: Item {
                        DKIcon {
                            objectName: "clearIcon"
                            anchors.centerIn: parent
                            kit: DKKitIcon.Xmark
                            size: DKIconSize.Md
                            color: DKShell.colors.textMuted
                        }
                    }
                }
            }

            readonly property color accent: DesignTokens.Palette.accent.resolve(DKShell.dark, DKShell.increasedContrast)

            DKFocusRing {
                objectName: "searchFocusRing"
                focused: input.activeFocus
                cornerRadius: 8
                ringColor: DKShell.colors.textAccentDisplay
            }
        }
    }

    // The field takes the focus each time it comes on screen.
    onFieldShownChanged: {
        // Once the change has settled: the focus itself feeds fieldShown.
        if (fieldShown)
            Qt.callLater(() => { // qmllint disable type
                if (root.fieldShown && !input.activeFocus)
                    input.forceActiveFocus();
            });
    }

    DKShellText {
        id: fontSource

        visible: false
    }
}
