pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Brimlet

// The to-do widget: the open count, the to-dos newest first and a line that
// adds one on Return.
Item {
    id: root

    TodoWidgetModel {
        id: todo
    }

    Column {
        anchors.fill: parent
        spacing: 5

        Item {
            id: header
            width: parent.width
            height: Math.max(title.height, count.height)

            Label {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Zadania")
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.5)
            }
            Label {
                id: count
                objectName: "openCount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: todo.openCount
                font.pixelSize: 10
                font.bold: true
                color: todo.accent
            }
        }

        Item {
            id: body
            width: parent.width
            height: parent.height - header.height - input.height - 2 * parent.spacing

            // Delegates only for the rows in sight, so a list of thousands
            // costs what a screenful does.
            ListView {
                objectName: "todoList"
                anchors.fill: parent
                visible: !todo.empty
                clip: true
                spacing: 1
                boundsBehavior: Flickable.StopAtBounds
                model: todo
                delegate: CompactTodoRow {
                    id: todoRow
                    required property var item
                    objectName: "todoRow"
                    width: ListView.view.width
                    row: todoRow.item
                    onToggle: todo.toggle(todoRow.item)
                    onRemove: todo.remove(todoRow.item)
                }
            }

            Label {
                objectName: "emptyText"
                anchors.centerIn: parent
                visible: todo.empty && todo.problem === ""
                text: qsTr("Brak zadań")
                font.pixelSize: 11
                color: Qt.rgba(1, 1, 1, 0.35)
            }

            Label {
                objectName: "problemText"
                anchors.centerIn: parent
                width: parent.width
                visible: todo.empty && todo.problem !== ""
                text: todo.problem
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 10
                color: Qt.rgba(1, 0.6, 0.55, 0.9)
            }
        }

        Rectangle {
            id: input
            width: parent.width
            height: 24
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.08)

            Row {
                anchors.fill: parent
                anchors.leftMargin: 9
                anchors.rightMargin: 9
                spacing: 6

                Label {
                    id: plus
                    anchors.verticalCenter: parent.verticalCenter
                    text: Symbol.text("plus")
                    font.family: Symbol.fontFamily
                    font.pixelSize: 9
                    font.bold: true
                    color: todo.accent
                }
                TextField {
                    id: draft
                    objectName: "draftField"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - plus.width - parent.spacing
                    padding: 0
                    background: null
                    font.pixelSize: 11
                    color: "white"
                    placeholderText: qsTr("Nowe zadanie…")
                    placeholderTextColor: Qt.rgba(1, 1, 1, 0.35)
                    onAccepted: {
                        todo.submit(text)
                        text = ""
                    }
                }
            }
        }
    }
}
