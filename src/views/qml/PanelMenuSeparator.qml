import QtQuick
import QtQuick.Controls
import Brimlet

// The line between groups of a `PanelMenu`'s items.
MenuSeparator {
    topPadding: 4
    bottomPadding: 4
    leftPadding: 8
    rightPadding: 8

    contentItem: Rectangle {
        implicitWidth: 160
        implicitHeight: 1
        color: PanelMenuLook.edge
    }
}
