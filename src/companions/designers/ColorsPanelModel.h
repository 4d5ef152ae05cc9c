#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

// The colours tool: the eyedropper, the selected colour with its formats
// (a chip copies one, and the status line says which for 1.2 s), and the
// history of picked colours, any of which a tap brings back.
class ColorsPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selected READ selected NOTIFY changed)
    Q_PROPERTY(QColor selectedColor READ selectedColor NOTIFY changed)
    // {label, value} per format.
    Q_PROPERTY(QVariantList formats READ formats NOTIFY changed)
    // {hex, color, selected} per picked colour, newest first.
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    // The label of the format copied last, while it shows; empty otherwise.
    Q_PROPERTY(QString copied READ copied NOTIFY copiedChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY copiedChanged)
public:
    static constexpr double kCopiedFor = 1.2;

    explicit ColorsPanelModel(QObject* parent = nullptr);

    QString selected() const;
    QColor selectedColor() const;
    QVariantList formats() const;
    QVariantList history() const;
    QString copied() const { return m_copied; }
    QString statusText() const;

    Q_INVOKABLE void pick();
    Q_INVOKABLE void add(const QString& hex);
    // Copies the value of the selected colour's format with this label.
    Q_INVOKABLE void copy(const QString& label);

signals:
    void changed();
    void copiedChanged();

private:
    void setCopied(const QString& label);

    QString m_copied;
};
