import QtQuick

// Shows `source` only where `mask` covers it: a layer's effect, or an item of
// its own. The mask item is drawn only here.
ShaderEffect {
    id: effect

    property var source
    property Item mask
    readonly property var maskSource: maskPicture

    fragmentShader: "qrc:/shaders/mask.frag.qsb"

    ShaderEffectSource {
        id: maskPicture
        visible: false
        sourceItem: effect.mask
        hideSource: true
    }
}
