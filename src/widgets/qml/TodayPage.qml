import QtQuick
import QtQuick.Controls
import Brimlet

// The board's today widget: today's paper page in the chosen skin, turned
// to the next day by a one-minute clock while it shows. A click anywhere on
// the widget brings the calendar views back to today.
Item {
    id: root

    TodayPageModel {
        id: today
        shown: root.visible
    }

    CalendarCard {
        objectName: "todayCard"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1
        width: 152
        height: root.height - 2
        date: today.now
        skin: CalendarSkinSetting.raw
    }

    TapHandler {
        onTapped: today.goToToday()
    }
    HelpTip {
        text: today.tooltip
    }
}
