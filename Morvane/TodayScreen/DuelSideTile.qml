import QtQuick
import QtQuick.Templates as T
import DesignKit
import Morvane.Brand

// One player of the duel bar: avatar (the blob when there is one), name and a detail line with
// today's status, the partner's fold chevron and the streak's flame. The partner's tile lights up
// after a partner pulse and, while the partner's pack can be shown, is a button that reports
// `toggled`. Row form puts the avatar at the outer edge (`leading` for the left tile); stacked
// form centres the avatar above the texts.
Item {
    id: root

    // A tile of DuelBarState: {name, slot, photo, blob, status, streak, isPartner, isButton, …}.
    // A tile of the bar's state; a partner's tile can be briefly empty while the bar changes.
    required property var tile
    property bool leading: true
    property bool stacked: false
    property int nameLines: 1
    property bool expanded: false
    property bool highlighted: false
    // Whether the score block speaks for this tile.
    property bool silent: false
    property int widthClass: BrandLayout.Compact
    property PictureLoader loader: null
    property int colorScheme: Brand.Light
    property real textScale: 1
    property bool reduceMotion: false

    readonly property brandColors colors: Brand.colors(colorScheme)
    readonly property bool compact: widthClass === BrandLayout.Compact
    // Without the image cache there is no blob to show: the initial stands in.
    readonly property bool hasBlob: typeof tile.blob === "string" && loader !== null
    readonly property bool isButton: tile.isButton === true
    readonly property int lineLimit: compact ? nameLines : 1
    readonly property real avatarSide: hasBlob ? (compact ? 56 : 52) * textScale : (compact ? 44 : 40) * textScale
    // Layout height of the avatar: a blob reaches 8 into the space above and below.
    readonly property real avatarLayoutHeight: hasBlob ? avatarSide - 16 : avatarSide
    // Unwrapped widths, measured apart from the wrapping texts, whose own widths would feed back
    // into them (a binding loop on compact pages).
    readonly property real textWidth: Math.max(Math.ceil(nameMetrics.advanceWidth) + 1, detail.naturalWidth)
    // The widths the two forms would like.
    readonly property real rowWidth: avatarSide + 8 + textWidth
    readonly property real stackedWidth: Math.max(avatarSide, textWidth)
    readonly property real contentHeight: stacked ? avatarLayoutHeight + 4 + texts.height
                                                  : Math.max(avatarLayoutHeight, texts.height)

    // The status shown, and the one rolling out while `roll` runs from 0 to 1.
    property string shownStatus
    property int shownToday: 0
    property string leavingStatus
    property real roll: 1
    property bool ready: false

    signal toggled()

    function showTile(): void {
        const next = String(root.tile.status);
        const today = Number(root.tile.today);
        if (next === root.shownStatus) {
            root.shownToday = today;
            return;
        }
        const counts = root.ready && today !== root.shownToday && !root.reduceMotion;
        root.leavingStatus = counts ? root.shownStatus : "";
        root.shownStatus = next;
        root.shownToday = today;
        if (counts) {
            counting.restart();
        } else {
            counting.stop();
            root.roll = 1;
        }
    }

    onTileChanged: root.showTile()
    Component.onCompleted: {
        root.showTile();
        root.ready = true;
    }

    implicitWidth: stacked ? stackedWidth : rowWidth
    implicitHeight: Math.max(isButton ? 44 : 0, contentHeight)

    Accessible.ignored: silent && !isButton

    Rectangle {
        objectName: "highlight"
        anchors.centerIn: parent
        width: parent.width
        height: parent.height
        radius: 16
        color: root.tile.slot === "b" ? root.colors.playerB : root.colors.playerA
        opacity: root.highlighted && root.tile.isPartner === true ? 0.25 : 0
        Accessible.ignored: true

        BrandAnimationModifier on opacity {
            reduceMotion: root.reduceMotion
            carriesOpacity: true
            duration: 250
        }
    }

    Item {
        id: content

        // Stacked: centred. Row: the left tile at the leading edge, the right one at the trailing.
        readonly property real contentWidth: Math.min(root.width, root.stacked ? root.stackedWidth : root.rowWidth)

        x: root.stacked ? (root.width - contentWidth) / 2 : root.leading ? 0 : root.width - contentWidth
        y: (root.height - root.contentHeight) / 2
        width: contentWidth
        height: root.contentHeight

        Item {
            id: avatar

            x: root.stacked ? (parent.width - width) / 2 : root.leading ? 0 : parent.width - width
            y: root.stacked ? 0 : (parent.height - height) / 2
            width: root.avatarSide
            height: root.avatarLayoutHeight

            BlobImage {
                objectName: "tileBlob"
                anchors.centerIn: parent
                visible: root.hasBlob
                path: root.hasBlob ? root.tile.blob : ""
                size: root.compact ? 56 : 52
                loader: root.loader
                textScale: root.textScale
                reduceMotion: root.reduceMotion
            }
            AvatarView {
                objectName: "tileAvatar"
                anchors.centerIn: parent
                visible: !root.hasBlob
                name: root.tile.name ?? ""
                slot: root.tile.slot ?? ""
                photo: root.tile.photo
                size: root.compact ? 44 : 40
                loader: root.loader
                textScale: root.textScale
                colorScheme: root.colorScheme
            }
        }

        TextMetrics {
            id: nameMetrics

            text: name.text
            font: name.font
        }
        TextMetrics {
            id: statusMetrics

            text: status.text
            font: status.font
        }
        Column {
            id: texts

            readonly property real available: root.stacked ? parent.width : Math.max(0, parent.width - root.avatarSide - 8)
            readonly property int alignment: root.stacked ? Text.AlignHCenter : root.leading ? Text.AlignLeft : Text.AlignRight

            x: root.stacked ? 0 : root.leading ? root.avatarSide + 8 : 0
            y: root.stacked ? root.avatarLayoutHeight + 4 : (parent.height - height) / 2
            width: available

            Text {
                id: name

                objectName: "tileName"
                width: parent.width
                text: root.tile.name ?? ""
                textFormat: Text.PlainText
                horizontalAlignment: texts.alignment
                wrapMode: root.lineLimit > 1 ? Text.Wrap : Text.NoWrap
                maximumLineCount: root.lineLimit
                elide: Text.ElideRight
                font.family: Brand.font(Brand.BodyExtraBold, root.textScale).family
                font.pixelSize: Brand.font(Brand.BodyExtraBold, root.textScale).pixelSize
                font.weight: Brand.font(Brand.BodyExtraBold, root.textScale).weight
                font.underline: pointer.shown
                color: root.colors.ink
            }

            Row {
                id: detail

                readonly property font footnote: Brand.font(Brand.Footnote, root.textScale)
                readonly property real marks: (chevron.visible ? chevron.width + 4 : 0)
                                              + (flame.visible ? flame.implicitWidth + 4 : 0)
                readonly property real naturalWidth: Math.ceil(statusMetrics.advanceWidth) + 1 + marks

                x: texts.alignment === Text.AlignHCenter ? (parent.width - width) / 2
                   : texts.alignment === Text.AlignRight ? parent.width - width : 0
                spacing: 4

                // The status counts when the side's points of today change: the old text rolls
                // up and out, the new one in from below (a spring); any other change is at once.
                Item {
                    anchors.verticalCenter: parent.verticalCenter
                    width: status.width
                    height: status.height
                    clip: root.roll !== 1

                    Text {
                        id: status

                        objectName: "tileStatus"
                        y: (1 - root.roll) * height
                        width: Math.min(Math.ceil(statusMetrics.advanceWidth) + 1, Math.max(0, texts.width - detail.marks))
                        opacity: Math.min(1, root.roll)
                        text: root.shownStatus
                        textFormat: Text.PlainText
                        wrapMode: root.lineLimit > 1 ? Text.Wrap : Text.NoWrap
                        maximumLineCount: root.lineLimit
                        elide: Text.ElideRight
                        font.family: detail.footnote.family
                        font.pixelSize: detail.footnote.pixelSize
                        font.weight: detail.footnote.weight
                        font.underline: pointer.shown
                        color: root.colors.inkMuted
                    }
                    Text {
                        objectName: "tileStatusBefore"
                        visible: root.roll < 1 && root.leavingStatus !== ""
                        y: -root.roll * status.height
                        width: status.width
                        opacity: 1 - root.roll
                        text: root.leavingStatus
                        textFormat: Text.PlainText
                        wrapMode: status.wrapMode
                        maximumLineCount: root.lineLimit
                        elide: Text.ElideRight
                        font: status.font
                        color: root.colors.inkMuted
                        Accessible.ignored: true
                    }
                }
                DKTemplateImage {
                    id: chevron

                    objectName: "tileChevron"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.isButton
                    width: detail.footnote.pixelSize
                    height: width
                    rotation: root.expanded ? -90 : 90
                    source: DKKitIcon.url(DKKitIcon.ChevronRight)
                    color: root.colors.inkMuted

                    DuelMotion on rotation {
                        curve: DKMotion.easeOut(0.2)
                        reduceMotion: root.reduceMotion
                    }
                }
                Row {
                    id: flame

                    objectName: "tileStreak"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.tile.streak > 0
                    spacing: 2

                    DKTemplateImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: detail.footnote.pixelSize
                        height: width
                        source: DKKitIcon.url(DKKitIcon.Fire)
                        color: root.colors.playerA
                    }
                    Text {
                        objectName: "tileStreakDays"
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(root.tile.streak)
                        textFormat: Text.PlainText
                        font.family: detail.footnote.family
                        font.pixelSize: detail.footnote.pixelSize
                        font.weight: detail.footnote.weight
                        color: root.colors.inkMuted
                    }
                }
            }
        }
    }

    DKMotionAnimation {
        id: counting

        target: root
        property: "roll"
        from: 0
        to: 1
        curve: DKMotion.spring(0.6, 0.9)
    }

    T.AbstractButton {
        id: tileButton
        objectName: "tileButton"
        anchors.fill: parent
        visible: root.isButton
        enabled: root.isButton
        text: root.tile.accessibleName ?? ""
        focusPolicy: Qt.StrongFocus
        contentItem: Item {}
        Accessible.role: Accessible.Button
        Accessible.onPressAction: if (enabled) clicked()
        Accessible.name: root.tile.accessibleName ?? ""
        Accessible.description: (root.expanded ? "ausgeklappt" : "eingeklappt") + ". " + (root.tile.hint ?? "")
        onClicked: root.toggled()
    }
    MVPointerArea {
        id: pointer

        anchors.fill: parent
        clickable: root.isButton
        reduceMotion: root.reduceMotion
    }
    MVFocusRing {
        anchors.fill: parent
        color: root.colors.ink
        visible: tileButton.visualFocus
    }
}
