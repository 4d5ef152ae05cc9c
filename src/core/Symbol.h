#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <optional>

class QQmlEngine;
class QJSEngine;

// System symbol names are ids throughout the application; this table draws
// each as a glyph of the packaged icon font.
class Symbol : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
public:
    static Symbol* create(QQmlEngine*, QJSEngine*);

    // The glyph of a symbol name, or none when the table lacks the name.
    static std::optional<QString> glyph(const QString& name);
    static QStringList names();
    static QString fontFamily();

    // For views: the glyph, or a visible replacement mark (and a warning)
    // for a name the table lacks; nothing for an empty name.
    Q_INVOKABLE QString text(const QString& name) const;
};
