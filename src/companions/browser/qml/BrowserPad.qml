import QtQuick
import Brimlet

// The browser's and the site's shortcuts, one group a page: the site's
// groups first, then the browser's.
CompanionPad {
    pad: browserPad
    pagePrefix: "brpage-"

    BrowserPadModel {
        id: browserPad
    }
}
