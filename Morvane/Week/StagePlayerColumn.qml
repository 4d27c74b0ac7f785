import QtQuick
import Morvane.Brand

// One player's column on the duel stage: the figure (the blob when there is one, else the
// avatar), the name on at most two lines and the points, in the player's colours. Until the
// stage has entered the figure is transparent and 60 outward and the number stands at 0.
Column {
    id: column

    property var side: null          // {name, slot, photo, blob, points}, or null for an empty place
    property bool leftSide: true
    property bool entered: false
    property PictureLoader loader: null
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    readonly property bool present: side !== null && side !== undefined
    readonly property mvPlayerPalette palette: Brand.palette(present ? side.slot : (leftSide ? "a" : "b"), colorScheme)
    // What the column needs side by side: its longest name line, its number, its figure.
    readonly property real naturalWidth: present ? Math.max(nameMetrics.advanceWidth, numberText.implicitWidth, 64) : 0
    // The blob needs the picture loader; without one the avatar stands in.
    readonly property bool hasBlob: present && side.blob !== null && side.blob !== undefined && loader !== null
    readonly property real outward: entered || reduceMotion ? 0 : (leftSide ? -60 : 60)
    readonly property real shown: present ? side.points : 0
    property real rolled: entered ? shown : 0

    spacing: 8

    TextMetrics {
        id: nameMetrics

        text: column.present ? column.side.name : ""
        font: Brand.font(Brand.BodyExtraBold, column.textScale)
    }

    Behavior on rolled {
        enabled: !column.reduceMotion
        SpringAnimation { spring: 2.5; damping: 0.45; epsilon: 0.5 }
    }

    Item {
        width: parent.width
        height: column.present ? 64 * column.textScale : 0
        opacity: column.entered || column.reduceMotion ? 1 : 0
        transform: Translate {
            x: column.outward

            Behavior on x {
                enabled: !column.reduceMotion
                SpringAnimation { spring: 3; damping: 0.4; epsilon: 0.25 }
            }
        }

        Behavior on opacity {
            enabled: !column.reduceMotion
            NumberAnimation { duration: 450; easing.type: Easing.OutCubic }
        }

        BlobImage {
            visible: column.hasBlob
            anchors.horizontalCenter: parent.horizontalCenter
            y: -12 * column.textScale
            path: column.hasBlob ? column.side.blob : ""
            size: 88
            loader: column.loader
            textScale: column.textScale
            reduceMotion: column.reduceMotion
        }
        AvatarView {
            objectName: "stageAvatar"
            visible: column.present && !column.hasBlob
            anchors.horizontalCenter: parent.horizontalCenter
            name: column.present ? column.side.name : ""
            slot: column.present ? column.side.slot : "a"
            photo: column.present ? column.side.photo : null
            size: 64
            loader: column.loader
            textScale: column.textScale
            colorScheme: column.colorScheme
        }
    }
    Text {
        id: nameText

        width: parent.width
        visible: column.present
        text: column.present ? column.side.name : ""
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font: Brand.font(Brand.BodyExtraBold, column.textScale)
        // The name sits under the stage's shine, where light text does not read.
        color: Brand.colors(column.colorScheme).inkOnColor
    }
    Text {
        id: numberText

        objectName: column.leftSide ? "leftPoints" : "rightPoints"
        width: parent.width
        visible: column.present
        text: String(Math.round(column.rolled))
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font: Brand.font(Brand.LargeTitle, column.textScale)
        color: column.palette.onFill
    }
}
