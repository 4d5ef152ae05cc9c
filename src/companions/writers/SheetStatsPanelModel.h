#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The spreadsheet statistics tool: sum, average, median, minimum and
// maximum of the cells last copied, and the count of numbers against the
// count of cells. It counts the clipboard when made and on request; a click
// on a value copies it.
class SheetStatsPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {title, value} per statistic, empty while no cell holds a number.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    // "3 / 4": numbers against cells.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString copied READ copied NOTIFY changed)
public:
    explicit SheetStatsPanelModel(QObject* parent = nullptr);

    QVariantList tiles() const;
    QString countText() const;
    QString copied() const { return m_copied; }

    // Reads the clipboard's text; without one, what shows stays.
    Q_INVOKABLE void countClipboard();
    Q_INVOKABLE void copyValue(const QString& text);

signals:
    void changed();

private:
    QList<double> m_numbers;
    qsizetype m_cells = 0;
    QString m_copied;
};
