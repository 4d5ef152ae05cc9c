#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantList>

// The editors tab's tool bar: six tools, the chosen one stored in
// "editors.tool". A stored name of no tool shows the loudness panel and
// highlights no chip.
class EditorsToolsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {raw, title, symbol, selected} per tool, in the bar's order.
    Q_PROPERTY(QVariantList tools READ tools NOTIFY changed)
    // The raw name of the tool whose panel shows.
    Q_PROPERTY(QString shown READ shown NOTIFY changed)
public:
    explicit EditorsToolsModel(QObject* parent = nullptr);

    QVariantList tools() const;
    QString shown() const;

    Q_INVOKABLE void choose(const QString& raw);

signals:
    void changed();
};
