import QtQuick
import Brimlet

// A sheet of the tear-off calendar around its content, in a paper skin:
// the paper, its decoration and grain under the content, the ageing, the
// torn-off stub, the edge highlight and the curled corner over it. Clicks
// pass through the whole sheet.
Item {
    id: sheet

    property string skin
    default property alias content: holder.data

    CalendarPaperItem {
        objectName: "paperUnder"
        x: -margin
        y: -margin
        width: sheet.width + 2 * margin
        height: sheet.height + 2 * margin
        skin: sheet.skin
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    CalendarPaperItem {
        objectName: "paperOver"
        x: -margin
        y: -margin
        width: sheet.width + 2 * margin
        height: sheet.height + 2 * margin
        skin: sheet.skin
        over: true
    }
}
