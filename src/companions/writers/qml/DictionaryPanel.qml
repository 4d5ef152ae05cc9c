import QtQuick
import QtQuick.Controls
import Brimlet

// The dictionary: a word, typed or taken from the selection, its spelling
// with corrections to copy, and its definition.
Column {
    id: root

    spacing: 6

    DictionaryPanelModel {
        id: dictionary
    }

    Row {
        spacing: 6
        OfficeField {
            objectName: "word"
            width: 160
            height: 24
            radius: 7
            fontSize: 13
            text: dictionary.word
            fontFamily: ""
            onEdited: text => dictionary.word = text
            Label {
                visible: parent.text === ""
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                text: qsTr("Słowo")
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Qt.rgba(1, 1, 1, 0.35)
            }
        }
        ChipButton {
            objectName: "fromSelection"
            anchors.verticalCenter: parent.verticalCenter
            symbol: "text.cursor"
            title: qsTr("Z zaznaczenia")
            onClicked: dictionary.takeFromSelection()
        }
        ChipButton {
            objectName: "openDictionary"
            visible: dictionary.word !== "" && dictionary.dictionaryApp
            anchors.verticalCenter: parent.verticalCenter
            symbol: "book"
            title: qsTr("Otwórz w słowniku")
            onClicked: dictionary.openInDictionary()
        }
    }

    Row {
        objectName: "guesses"
        visible: dictionary.guesses.length > 0
        spacing: 4
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: Symbol.text("exclamationmark.triangle.fill")
            font.family: Symbol.fontFamily
            font.pixelSize: 9
            color: "#FF9500"
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Może chodziło o:")
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96
            font.bold: true
            color: Qt.rgba(1, 1, 1, 0.6)
        }
        Repeater {
            model: dictionary.guesses
            NotchButton {
                id: guess
                required property string modelData
                objectName: "guess-" + modelData
                anchors.verticalCenter: parent.verticalCenter
                width: guessText.implicitWidth + 12
                height: 18
                HelpTip {
                    text: qsTr("Kliknij, żeby skopiować")
                }
                onClicked: dictionary.copyGuess(modelData)  // qmllint disable unqualified
                // qmllint disable unqualified
                label: Component {
                    Rectangle {
                        radius: height / 2
                        color: CompanionStyle.revision >= 0 ? CompanionStyle.keyFill(0.432, 0.12)
                                                            : "white"
                    }
                }
                // qmllint enable unqualified
                Label {
                    id: guessText
                    anchors.centerIn: parent
                    text: guess.modelData
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.bold: true
                    color: "white"
                }
            }
        }
    }

    Row {
        objectName: "spelledRight"
        visible: dictionary.word !== "" && dictionary.checked && dictionary.guesses.length === 0
        spacing: 4
        Label {
            text: Symbol.text("checkmark.circle.fill")
            font.family: Symbol.fontFamily
            font.pointSize: 9.5 * 72 / 96
            color: "#34C759"
        }
        Label {
            text: qsTr("Pisownia poprawna")
            textFormat: Text.PlainText
            font.pointSize: 9.5 * 72 / 96
            font.bold: true
            color: "#34C759"
        }
    }

    Flickable {
        width: root.width
        height: Math.max(0, root.height - y)
        contentHeight: definition.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        TextEdit {
            id: definition
            objectName: "definition"
            width: parent.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font.pointSize: 10.5 * 72 / 96
            text: dictionary.definition !== "" ? dictionary.definition
                  : dictionary.word === ""
                    ? qsTr("Wpisz słowo albo weź je z zaznaczenia – pokażę definicję i pisownię.")
                    : !dictionary.checked ? ""
                    : dictionary.definitionsAvailable
                      ? qsTr("Brak definicji w zainstalowanych słownikach (WordNet zna słowa angielskie, polskie poda serwer dictd ze słownikiem polskim).")
                      : qsTr("Brak słownika definicji. Zainstaluj pakiet wordnet albo uruchom serwer dictd (pakiety dictd i dict-freedict-pol-eng).")
            color: dictionary.definition !== "" ? Qt.rgba(1, 1, 1, 0.85) : Qt.rgba(1, 1, 1, 0.5)
        }
    }
}
