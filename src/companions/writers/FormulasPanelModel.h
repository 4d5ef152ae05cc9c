#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// Twelve ready spreadsheet formulas; a click copies one to be pasted into a
// cell.
class FormulasPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {name, formula, title} per formula, in the grid's order.
    Q_PROPERTY(QVariantList formulas READ formulas CONSTANT)
    Q_PROPERTY(QString copied READ copied NOTIFY copiedChanged)
public:
    using QObject::QObject;

    static QVariantList formulas();
    QString copied() const { return m_copied; }

    Q_INVOKABLE void copyFormula(const QString& formula);

signals:
    void copiedChanged();

private:
    QString m_copied;
};
