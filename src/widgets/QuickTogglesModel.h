#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>

// The six tiles of the quick controls widget, in reading order, from the
// shared quick controls.
class QuickTogglesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Each tile: title, symbol, tint, whether it is active, and the short
    // result of its last tap with its detail, while that lasts.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
public:
    struct Tile {
        QString title;
        QString symbol;
        QColor tint;
        bool active = false;
        QString notice = {};
        QString detail = {};
    };

    explicit QuickTogglesModel(QObject* parent = nullptr);

    static QList<Tile> currentTiles();
    QVariantList tiles() const;

    // The widget came on screen: the state is read afresh.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void trigger(int index);

signals:
    void tilesChanged();
};
