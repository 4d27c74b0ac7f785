import QtQuick
import QtQuick.Templates as T
import DesignKit

// A multi-line kit field: like DKTextField with rounder corners and room above and below the
// text. With `submitOnReturn` Return emits `submitted` instead of breaking the line, and pasted
// lines fold into one.
T.TextArea {
    id: root

    property bool invalid: false
    // Negative: none.
    property real minimumHeight: -1
    property bool submitOnReturn: false
    // From the environment.
    readonly property real minimumTapTarget: DKDensity.minimumTapTarget(DKEnvironment.density)
    readonly property dkFieldLook look: DKControlStyles.field(invalid, true, minimumHeight, enabled, minimumTapTarget)

    signal submitted()

    implicitWidth: 200
    implicitHeight: Math.max(look.minimumHeight, contentHeight + topPadding + bottomPadding)
    leftPadding: look.horizontalPadding
    rightPadding: look.horizontalPadding
    topPadding: look.verticalPadding
    bottomPadding: look.verticalPadding
    wrapMode: TextEdit.Wrap
    opacity: look.opacity
    color: tokens.color("textPrimary")
    placeholderTextColor: tokens.color("textTertiary")
    selectionColor: tokens.color(DKControlStyles.textSelectionTint)
    selectedTextColor: tokens.color("accentInk")
    font: fieldStyle.font

    background: DKFieldBackground {
        look: root.look
        focused: root.activeFocus
    }

    // The templates draw no placeholder of their own.
    Text {
        objectName: "placeholder"
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        height: root.height - root.topPadding - root.bottomPadding
        visible: root.length === 0 && root.preeditText.length === 0
        text: root.placeholderText
        textFormat: Text.PlainText
        font: root.font
        color: root.placeholderTextColor
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    DKTokenColors {
        id: tokens
    }

    DKTypographyStyle {
        id: fieldStyle

        role: DKTypography.Small
    }

    DKSubmitOnReturn {
        target: root.submitOnReturn ? root : null
        onSubmitted: root.submitted()
    }
}
