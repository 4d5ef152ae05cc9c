#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

// What the to-do widget shows of the shared to-do store: a row per to-do,
// in the store's order, and the number still open. Each row carries a copy
// of its to-do (id, title, done) that it hands back to act on it.
class TodoWidgetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Per row: id, title, done, checkSymbol, checkColor, titleColor.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int openCount READ openCount NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    // Why the stored list does not show, in Polish; "" while all is well.
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
public:
    explicit TodoWidgetModel(QObject* parent = nullptr);

    QVariantList rows() const;
    int openCount() const;
    QColor accent() const;
    QString problem() const;

    // Adds the typed text; the store ignores a blank one.
    Q_INVOKABLE void submit(const QString& draft);
    Q_INVOKABLE void toggle(const QVariantMap& row);
    Q_INVOKABLE void remove(const QVariantMap& row);

signals:
    void changed();
};
