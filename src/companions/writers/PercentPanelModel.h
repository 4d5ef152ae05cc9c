#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The VAT and percent tool: net to gross, gross to net and the VAT of an
// amount at the chosen rate, and the change from one value to another. The
// four inputs are settings, stored at every edit.
class PercentPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY changed)
    Q_PROPERTY(QString fromText READ fromText WRITE setFromText NOTIFY changed)
    Q_PROPERTY(QString toText READ toText WRITE setToText NOTIFY changed)
    // {rate, label, selected} per VAT rate.
    Q_PROPERTY(QVariantList rates READ rates NOTIFY changed)
    // {title, value} per VAT row; a value as "1230.00".
    Q_PROPERTY(QVariantList vatRows READ vatRows NOTIFY changed)
    Q_PROPERTY(QString changeLine READ changeLine NOTIFY changed)
    Q_PROPERTY(bool changeUp READ changeUp NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
public:
    explicit PercentPanelModel(QObject* parent = nullptr);

    QString amountText() const;
    void setAmountText(const QString& text);
    QString fromText() const;
    void setFromText(const QString& text);
    QString toText() const;
    void setToText(const QString& text);
    static QVariantList rates();
    static QVariantList vatRows();
    static QString changeLine();
    static bool changeUp();
    static QString explanation();

    Q_INVOKABLE void chooseRate(double rate);
    Q_INVOKABLE void copyResult(const QString& text);

signals:
    void changed();

private:
    static double change();
};
