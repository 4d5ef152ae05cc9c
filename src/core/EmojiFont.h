#pragma once

#include <QtQml/qqmlregistration.h>

#include <QFont>
#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

// The face for texts that are emoji (badges, holiday emoji, flags): the
// colour emoji face first, so that an emoji the text faces also draw as a
// plain glyph (☕, ❄, ❤) keeps its colours; letters fall back to the
// system font.
class EmojiFont : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
public:
    static EmojiFont* create(QQmlEngine*, QJSEngine*);

    // Fontconfig's family for emoji.
    static QString family();
    // The system font at `pixelSize`, led by the emoji face.
    static QFont font(int pixelSize);
};
