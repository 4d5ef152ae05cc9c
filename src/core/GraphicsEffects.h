#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

// Whether the scene graph runs shader effects (blur, masks, blend modes).
// The software renderer runs none: there the views draw their fallbacks.
class GraphicsEffects : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool available READ available CONSTANT)
public:
    explicit GraphicsEffects(QObject* parent = nullptr) : QObject(parent) {}

    static bool available();
};
