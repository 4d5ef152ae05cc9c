#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

#include "core/PaintedItem.h"

// The pet picker's tiles: the five animals and no pet, the one that
// "pet.kind" names marked; a tap stores the choice.
class PetPickerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Each entry: value (written to "pet.kind"), label, isKind.
    Q_PROPERTY(QVariantList entries READ entries CONSTANT)
    Q_PROPERTY(QString selected READ selected NOTIFY selectedChanged)
public:
    explicit PetPickerModel(QObject* parent = nullptr);

    static QVariantList entries();
    // The entry value that shows as chosen: the stored kind, or "off" when it
    // names none.
    static QString selected();
    Q_INVOKABLE static void choose(const QString& value);

signals:
    void selectedChanged();
};

// The Dock row under the picker: where the pet lives and, while it is in
// the notch, the button that sends it to the Dock application.
class PetDockRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool inDock READ inDock NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY changed)
    Q_PROPERTY(QString sendTooltip READ sendTooltip NOTIFY changed)
public:
    explicit PetDockRowModel(QObject* parent = nullptr);

    bool inDock() const;
    bool running() const { return m_running; }
    QString symbol() const;
    QString text() const;
    bool sendEnabled() const;
    QString sendTooltip() const;

    // Each time the row comes on screen.
    Q_INVOKABLE void refreshRunning();
    Q_INVOKABLE void send();

signals:
    void changed();

private:
    bool m_running = false;
};

// An animal's picture as the picker shows it, whole, facing ahead.
class PetPicture : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
public:
    explicit PetPicture(QQuickItem* parent = nullptr);

    QString kind() const { return m_kind; }
    void setKind(const QString& kind);
    void paint(QPainter* painter) override;

signals:
    void kindChanged();

private:
    QString m_kind;
};
