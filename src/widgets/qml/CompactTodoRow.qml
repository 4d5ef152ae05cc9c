import QtQuick
import QtQuick.Controls
import Brimlet

// One to-do of the to-do widget: its check button, its title on one line
// and, under the pointer, its delete button. Anchored rather than in a Row:
// a Row places a button that just showed only at its next polish, so a press
// that brings the pointer in would land on the delete button still at the
// row's start, over the check button.
Item {
    id: root

    // A copy of the to-do as the list was drawn, with its looks.
    property var row: ({})
    readonly property bool hovering: hover.hovered

    signal toggle
    signal remove

    implicitHeight: Math.max(check.implicitHeight, titleText.implicitHeight,
                             deleteButton.implicitHeight) + 6

    HoverHandler {
        id: hover
    }

    NotchButton {
        id: check
        objectName: "checkButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        symbol: root.row.checkSymbol
        labelColor: root.row.checkColor
        pixelSize: 12
        bold: false
        onClicked: root.toggle()
    }
    Label {
        id: titleText
        objectName: "todoTitle"
        anchors.left: check.right
        anchors.leftMargin: 6
        anchors.right: deleteButton.visible ? deleteButton.left : parent.right
        anchors.rightMargin: deleteButton.visible ? 6 : 0
        anchors.verticalCenter: parent.verticalCenter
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
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.hovering
        symbol: "xmark"
        labelColor: Qt.rgba(1, 1, 1, 0.5)
        pixelSize: 8
        bold: true
        onClicked: root.remove()
    }
}
