pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import DesignKit

// Metric tiles (the children) joined on one background: side by side with vertical hairlines, or
// stacked with horizontal hairlines at accessibility text sizes. The tiles stay the same objects
// when the arrangement switches and draw no card of their own.
Item {
    id: root

    enum Surface { Muted, Card }

    property int surface: DKMetricTileGroup.Muted
    default property alias tiles: grid.data
    readonly property bool stacked: DKMetric.groupStacks(DKEnvironment.textScale)
    readonly property alias shownTiles: grid.visibleChildren

    implicitWidth: stacked ? maximumTileWidth() : totalTileWidth()
    implicitHeight: grid.implicitHeight
    Layout.fillWidth: true
    DKContentEnvironment.metricTileJoined: true

    function totalTileWidth(): real {
        let sum = Math.max(0, shownTiles.length - 1);
        for (let i = 0; i < shownTiles.length; ++i)
            sum += shownTiles[i].implicitWidth;
        return sum;
    }
    function maximumTileWidth(): real {
        let widest = 0;
        for (let i = 0; i < shownTiles.length; ++i)
            widest = Math.max(widest, shownTiles[i].implicitWidth);
        return widest;
    }
    // Side by side, every tile gets an equal share of the width.
    function arrange(): void {
        for (let i = 0; i < grid.children.length; ++i) {
            const tile = grid.children[i];
            tile.Layout.fillWidth = true;
            tile.Layout.preferredWidth = root.stacked ? -1 : 0;
            tile.Layout.alignment = Qt.AlignTop;
        }
    }

    onStackedChanged: arrange()

    DKTokenColors {
        id: tokens
    }

    DKCardBackground {
        objectName: "groupCard"
        visible: root.surface === DKMetricTileGroup.Card
        ring: tokens.color("borderDefault")
    }

    Rectangle {
        objectName: "groupFill"
        visible: root.surface === DKMetricTileGroup.Muted
        anchors.fill: parent
        radius: DKSurfaces.cornerRadius
        color: tokens.color("surfaceMuted")
    }

    GridLayout {
        id: grid

        width: root.width
        columns: root.stacked ? 1 : Math.max(1, root.shownTiles.length)
        rowSpacing: 1
        columnSpacing: 1
        onChildrenChanged: root.arrange()
    }

    Repeater {
        // A hairline before every tile but the first.
        model: Math.max(0, root.shownTiles.length - 1)

        delegate: Rectangle {
            required property int index
            readonly property Item tile: root.shownTiles[index + 1]

            objectName: "tileHairline"
            x: root.stacked ? 0 : tile.x - 1
            y: root.stacked ? tile.y - 1 : 0
            width: root.stacked ? root.width : 1
            height: root.stacked ? 1 : root.height
            color: tokens.color("borderSubtle")
            Accessible.ignored: true
        }
    }
}
