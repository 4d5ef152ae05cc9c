import QtQuick
import QtQuick.Controls
import Brimlet

// One to-do of the to-do widget: its check button, its title on one line
// and, under the pointer, its delete button.
Item {
    id: root

    // A copy of the to-do as the list was drawn, with its looks.
    property var row: ({})
    readonly property bool hovering: hover.hovered

    signal toggle
    signal remove

    implicitHeight: content.implicitHeight + 6

    HoverHandler {
        id: hover
    }

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        spacing: 6

        NotchButton {
            id: check
            objectName: "checkButton"
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.row.checkSymbol
            labelColor: root.row.checkColor
            pixelSize: 12
            bold: false
            onClicked: root.toggle()
        }
        Label {
            objectName: "todoTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - check.width - parent.spacing - (deleteButton.visible ? deleteButton.width + parent.spacing : 0)
            text: root.row.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 11
            font.strikeout: root.row.done
            color: root.row.titleColor
        }
        NotchButton {
            id: deleteButton
            objectName: "deleteButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.hovering
            symbol: "xmark"
            labelColor: Qt.rgba(1, 1, 1, 0.5)
            pixelSize: 8
            bold: true
            onClicked: root.remove()
        }
    }
}
