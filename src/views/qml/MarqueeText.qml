import QtQuick
import Brimlet

// One line of text that glides leftward at `speed` points a second when it
// does not fit (rightward: always), with soft edges; where it stands comes
// from the clock, so a new text goes on at the clock's phase.
SmoothMarquee {
    rightward: false
    speed: 28
    font.family: NotchThemeSetting.family
}
