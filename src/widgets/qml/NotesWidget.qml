import QtQuick
import QtQuick.Controls.Basic
import Brimlet

// The notes widget: one free-text note, saved with every keystroke.
Item {
    id: root

    NotesWidgetModel {
        id: note
        onTextChanged: editor.showNote()
    }

    Column {
        anchors.fill: parent
        spacing: 2

        Label {
            id: caption
            text: qsTr("Notatki")
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Qt.rgba(1, 1, 1, 0.5)
        }

        Label {
            id: notice
            objectName: "noteNotice"
            visible: note.notice !== ""
            width: parent.width
            text: note.notice
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: Qt.rgba(1, 1, 1, 0.7)
        }

        Flickable {
            visible: !note.tooLong
            width: parent.width
            height: parent.height - caption.height - parent.spacing -
                    (notice.visible ? notice.height + parent.spacing : 0)
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            TextArea.flickable: TextArea {
                id: editor
                objectName: "noteEditor"
                // Another program's change of the note replaces the text
                // but leaves the caret where the user was typing.
                function showNote() {
                    if (text === note.text)
                        return
                    const caret = cursorPosition
                    text = note.text
                    cursorPosition = Math.min(caret, length)
                }
                Component.onCompleted: showNote()
                onTextChanged: note.text = text
                // A paste too long for the note is refused before it is laid
                // out here.
                Keys.onPressed: (event) => {
                    if (event.matches(StandardKey.Paste))
                        event.accepted = !note.takesPaste(selectedText.length)
                }
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                font.pixelSize: 12
                color: "white"
                // Lined up with the caption; the panel shows through.
                leftPadding: 0
                rightPadding: 0
                topPadding: 0
                background: null
                placeholderText: qsTr("Zapisz tu szybką notatkę…")
                placeholderTextColor: Qt.rgba(1, 1, 1, 0.35)
            }
        }
    }
}
