import QtQuick
import Brimlet

// The drives tab: a tile per mounted drive, side by side, centred.
Item {
    id: root

    DrivesViewModel {
        id: drivesModel
    }

    // Fresh free space and properties each time the tab is opened.
    Component.onCompleted: drivesModel.refresh()

    // Centred while the tiles fit; more of them scroll, and only the tiles
    // in sight are made, however many drives there are.
    ListView {
        id: tiles
        objectName: "tiles"
        anchors.centerIn: parent
        width: Math.min(parent.width, contentWidth)
        height: parent.height
        orientation: ListView.Horizontal
        spacing: 12
        clip: contentWidth > parent.width
        boundsBehavior: Flickable.StopAtBounds
        model: drivesModel
        // The delegate reads this view's model; the tooling cannot tell a
        // ListView's delegate may.
        // qmllint disable unqualified

        delegate: DriveTile {
            required property int index
            required property string path
            required property string nominal
            required property string volume
            required property string detail
            required property bool showsUsage
            required property real usedFraction
            required property string freeText
            required property var driveStyle
            required property var properties
            required property bool showInfo
            required property string notice

            objectName: "tile"
            width: 300
            height: tiles.height
            drives: drivesModel
            row: index
            info: ({ nominal: nominal, volume: volume, detail: detail, showsUsage: showsUsage,
                     usedFraction: usedFraction, freeText: freeText, style: driveStyle,
                     properties: properties, notice: notice })
            showsProperties: showInfo
        }
        // qmllint enable unqualified
    }
}
