#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>

// The timecode calculator: two typed timecodes added or subtracted at the
// stored frame rate, the result as a timecode, a frame count and seconds.
// Only the rate is stored; the fields start afresh with every panel.
class TimecodePanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString a READ a WRITE setA NOTIFY changed)
    Q_PROPERTY(QString b READ b WRITE setB NOTIFY changed)
    Q_PROPERTY(bool add READ add WRITE setAdd NOTIFY changed)
    Q_PROPERTY(double fps READ fps NOTIFY changed)
    // {label, rate, key, selected} per offered rate, in order.
    Q_PROPERTY(QVariantList rates READ rates NOTIFY changed)
    Q_PROPERTY(QString resultText READ resultText NOTIFY changed)
    // "387 kl. · 15.48 s"; empty without a result.
    Q_PROPERTY(QString detailText READ detailText NOTIFY changed)
public:
    static const QList<double>& offeredRates();

    explicit TimecodePanelModel(QObject* parent = nullptr);

    QString a() const { return m_a; }
    void setA(const QString& text);
    QString b() const { return m_b; }
    void setB(const QString& text);
    bool add() const { return m_add; }
    void setAdd(bool add);
    // "editors.fps"; a stored value that is not a positive number counts as 25.
    double fps() const;
    QVariantList rates() const;

    // The result's frames, never below 0; none when a field does not read or
    // the sum leaves the 64-bit range.
    std::optional<qint64> result() const;
    QString resultText() const;
    QString detailText() const;

    Q_INVOKABLE void chooseRate(double rate);

signals:
    void changed();

private:
    QString m_a = QStringLiteral("00:00:10:00");
    QString m_b = QStringLiteral("00:00:05:12");
    bool m_add = true;
};
