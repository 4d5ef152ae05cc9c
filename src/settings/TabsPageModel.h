#pragma once

#include <QtQml/qqmlregistration.h>

#include <QEasingCurve>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The rows of the tabs page, one per listed tab, rebuilt whenever either
// tab-list setting changes: {raw, title, icon, isOn, canUp, canDown}.
class TabsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    // Every listed tab's raw name in one fixed order, so that the page keeps
    // one row per tab and moves it rather than making the rows anew.
    Q_PROPERTY(QStringList tabs READ tabs CONSTANT)
    // Each tab's place in `rows`, by raw name.
    Q_PROPERTY(QVariantMap places READ places NOTIFY rowsChanged)
    // A moved row slides to its new place with this spring.
    Q_PROPERTY(QEasingCurve springEasing READ springEasing CONSTANT)
    Q_PROPERTY(int springDuration READ springDuration CONSTANT)
public:
    explicit TabsPageModel(QObject* parent = nullptr);

    QVariantList rows() const;
    static QStringList tabs();
    static QVariantMap places();
    static QEasingCurve springEasing();
    static int springDuration();
    Q_INVOKABLE void toggle(const QString& raw);
    // Moves the row at `index` one place up (-1) or down (+1).
    Q_INVOKABLE void move(int index, int step);

signals:
    void rowsChanged();
};
