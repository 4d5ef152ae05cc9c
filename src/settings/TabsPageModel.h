#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The rows of the tabs page, one per listed tab, rebuilt whenever either
// tab-list setting changes: {raw, title, icon, isOn, canUp, canDown}.
class TabsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
public:
    explicit TabsPageModel(QObject* parent = nullptr);

    QVariantList rows() const;
    Q_INVOKABLE void toggle(const QString& raw);
    // Moves the row at `index` one place up (-1) or down (+1).
    Q_INVOKABLE void move(int index, int step);

signals:
    void rowsChanged();
};
