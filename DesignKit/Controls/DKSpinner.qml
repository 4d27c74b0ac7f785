import QtQuick
import DesignKit
import DesignTokens as DesignTokens

// The small indeterminate spinner the platform draws beside a busy task, drawn by the kit: an arc
// that turns.
Item {
    id: root

    property bool running: true
    property color color: tokens.color("textSecondary")
    property real size: 16

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    DKTokenColors {
        id: tokens
    }

    Canvas {
        id: arc

        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d");
            ctx.reset();
            ctx.lineWidth = DesignTokens.Size.iconSpinnerStroke;
            ctx.lineCap = "round";
            ctx.strokeStyle = root.color;
            ctx.beginPath();
            ctx.arc(width / 2, height / 2, width / 2 - 1.5, 0, Math.PI * 1.5);
            ctx.stroke();
        }
        Connections {
            target: root
            function onColorChanged(): void { arc.requestPaint(); }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 600
            loops: Animation.Infinite
            running: root.running && root.visible
        }
    }
}
