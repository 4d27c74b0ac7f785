pragma ComponentBehavior: Bound
import QtQuick
import DesignKit

// A text whose changes redraw like a counter: the characters that changed roll upwards (the old one leaves
// at the top, the new one comes in from below), aligned from the end so places stay in place. Under reduce
// motion the whole text cross-fades instead. `curve` times the change (by default the kit's content curve).
Item {
    id: root

    property string text
    property font font
    property color color: "black"
    property dkMotionCurve curve: DKMotion.animation(DKTransitionKind.Content, root.DKEnvironment.reduceMotion)

    // Cells of the current text: the character now and the one it replaces ("" when it is new).
    property var cells: []
    property string shownText
    property string fadingText
    property bool rolled: false

    function cellsFor(next: string, before: string, animate: bool): var {
        const list = [];
        const offset = before.length - next.length;
        for (let i = 0; i < next.length; ++i) {
            const old = animate ? (i + offset >= 0 ? before.charAt(i + offset) : "") : next.charAt(i);
            list.push({
                now: next.charAt(i),
                before: old,
                changed: old !== next.charAt(i)
            });
        }
        return list;
    }

    function refresh(): void {
        const animate = root.shownText !== root.text && root.rolled;
        if (animate && root.DKEnvironment.reduceMotion) {
            root.fadingText = root.shownText;
            root.cells = root.cellsFor(root.text, root.text, false);
            crossFade.restart();
        } else {
            root.fadingText = "";
            root.cells = root.cellsFor(root.text, root.shownText, animate);
        }
        root.shownText = root.text;
    }

    implicitWidth: Math.max(row.implicitWidth, fading.implicitWidth)
    implicitHeight: metrics.height

    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    onTextChanged: root.refresh()
    Component.onCompleted: {
        root.refresh();
        root.rolled = true;
    }

    FontMetrics {
        id: metrics

        font: root.font
    }

    Text {
        id: fading

        anchors.right: parent.right
        text: root.fadingText
        font: root.font
        color: root.color
        textFormat: Text.PlainText
        opacity: 1 - row.opacity
        visible: root.fadingText !== ""
        Accessible.ignored: true
    }

    Row {
        id: row

        anchors.right: parent.right
        opacity: 1

        Repeater {
            model: root.cells

            delegate: Item {
                id: cell

                required property var modelData
                property real progress: cell.modelData.changed ? 0 : 1

                width: Math.max(nowText.implicitWidth, 1)
                height: metrics.height
                clip: true
                Accessible.ignored: true

                Text {
                    text: cell.modelData.before
                    font: root.font
                    color: root.color
                    textFormat: Text.PlainText
                    y: -cell.progress * cell.height
                    opacity: 1 - cell.progress
                    visible: cell.modelData.changed
                }
                Text {
                    id: nowText

                    text: cell.modelData.now
                    font: root.font
                    color: root.color
                    textFormat: Text.PlainText
                    y: (1 - cell.progress) * cell.height
                    opacity: cell.progress
                }

                DKMotionAnimation {
                    id: roll

                    target: cell
                    property: "progress"
                    from: 0
                    to: 1
                    curve: root.curve
                }

                Component.onCompleted: {
                    if (cell.modelData.changed)
                        roll.start();
                }
            }
        }

        DKMotionAnimation {
            id: crossFade

            target: row
            property: "opacity"
            from: 0
            to: 1
            curve: root.curve
        }
    }
}
