import QtQuick

// A burst of 28 particles in the given colours that fly out from the centre, fall a little,
// shrink to 40 % and fade out over 1.2 s. Drawn as one layer.
Item {
    id: root

    property var palette: []
    property real blobSize: 0
    readonly property real extent: 5 * blobSize
    property real progress

    width: extent
    height: extent
    layer.enabled: true

    readonly property var particles: {
        const made = []
        for (let i = 0; i < 28; ++i) {
            made.push({
                angle: Math.random() * 2 * Math.PI,
                distance: root.blobSize * (0.8 + Math.random() * 1.4),
                size: root.blobSize * (0.04 + Math.random() * 0.05),
                color: root.palette.length > 0 ? root.palette[Math.floor(Math.random() * root.palette.length)] : "white"
            })
        }
        return made
    }

    NumberAnimation on progress { from: 0; to: 1; duration: 1200; easing.type: Easing.OutQuad }

    Repeater {
        model: root.particles

        Rectangle {
            required property var modelData
            readonly property real p: root.progress // qmllint disable unqualified
            readonly property real d: modelData.size * (1 - 0.6 * p)
            width: d
            height: d
            radius: d / 2
            color: modelData.color
            opacity: 1 - p
            x: root.extent / 2 + p * modelData.distance * Math.cos(modelData.angle) - d / 2 // qmllint disable unqualified
            y: root.extent / 2 + p * modelData.distance * Math.sin(modelData.angle) + p * p * root.extent * 0.14 - d / 2 // qmllint disable unqualified
        }
    }
}
