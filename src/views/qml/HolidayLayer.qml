import QtQuick
import Brimlet

// The holiday layer laid behind content; it never takes the mouse.
HolidayLayerItem {
    enabled: false
    reduceMotion: ReduceMotionSetting.on
}
