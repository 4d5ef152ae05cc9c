import QtQuick

// The place of a view that is not there yet, named after what will fill it.
Item {
    property string name
    objectName: "placeholder-" + name
}
