import QtQuick
import QtQuick.Templates as T
import Morvane.Brand

// One chip of the week card: the figure's avatar, the bold part and the detail on a capsule. A
// tappable chip is a button at least 44 high whose capsule lightens under the pointer.
T.AbstractButton {
    id: root

    required property var chip     // {name, slot, photo, blob, bold, detail, tappable}
    property bool busy: false
    property real maxWidth: 10000
    property PictureLoader loader: null
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool tappable: chip.tappable === true

    implicitWidth: Math.min(capsule.implicitWidth, maxWidth)
    implicitHeight: tappable ? Math.max(44, capsule.implicitHeight) : capsule.implicitHeight
    enabled: tappable && !busy
    focusPolicy: tappable ? Qt.TabFocus : Qt.NoFocus
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: chip.bold + " " + chip.detail
    Accessible.onPressAction: if (enabled && tappable) clicked()

    background: Item {}
    contentItem: Item {}
    // A static chip is drawn like a disabled button would not be: never dimmed.
    opacity: tappable && busy ? 0.5 : 1

    Rectangle {
        id: capsule

        anchors.verticalCenter: parent.verticalCenter
        width: root.width
        implicitWidth: 4 + avatar.width + 8 + texts.implicitWidth + 12
        implicitHeight: Math.max(avatar.height, texts.implicitHeight) + 8
        height: implicitHeight
        radius: height / 2
        color: pointer.shown ? root.colors.surface2 : root.colors.surface

        WeekFigure {
            id: avatar

            x: 4
            anchors.verticalCenter: parent.verticalCenter
            figure: root.chip
            size: 28
            loader: root.loader
            colorScheme: root.colorScheme
            textScale: root.textScale
            reduceMotion: root.reduceMotion
        }
        Item {
            id: texts

            x: avatar.x + avatar.width + 8
            width: capsule.width - x - 12
            height: boldText.implicitHeight
            implicitWidth: boldText.implicitWidth + detailText.implicitWidth
            implicitHeight: boldText.implicitHeight
            anchors.verticalCenter: parent.verticalCenter

            Text {
                id: boldText

                text: root.chip.bold + " "
                textFormat: Text.PlainText
                font: Brand.face("Nunito-Bold", 15, root.textScale)
                color: root.colors.ink
            }
            Text {
                id: detailText

                objectName: "chipDetail"
                x: boldText.implicitWidth
                width: Math.max(0, texts.width - x)
                text: root.chip.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Brand.font(Brand.Footnote, root.textScale)
                color: root.colors.inkMuted
            }
        }
    }
    MVPointerArea {
        id: pointer

        anchors.fill: parent
        clickable: root.tappable
        isEnabled: root.enabled
        reduceMotion: root.reduceMotion
    }
    MVFocusRing {
        anchors.fill: capsule
        color: root.colors.ink
        visible: root.visualFocus
    }
}
