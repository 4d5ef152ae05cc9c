#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>
#include <QVariantList>

// The musicians' key tool: the stored key ("musicians.key", "musicians.minor")
// with its scale, chords, numerals and progressions; it takes the
// workstation's key signature each time it comes on screen, where the
// workstation shows one.
class KeyPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // {label, pitchClass, selected} for C … B.
    Q_PROPERTY(QVariantList keys READ keys NOTIFY changed)
    Q_PROPERTY(bool minor READ minor NOTIFY changed)
    Q_PROPERTY(QStringList scale READ scale NOTIFY changed)
    // {name, numeral} per degree.
    Q_PROPERTY(QVariantList chords READ chords NOTIFY changed)
    Q_PROPERTY(QString progressions READ progressions NOTIFY changed)
public:
    explicit KeyPanelModel(QObject* parent = nullptr);

    // The stored root; a value outside 0…11 selects no chip and is read
    // modulo 12 for the rows.
    static int root();
    bool minor() const;
    QVariantList keys() const;
    QStringList scale() const;
    QVariantList chords() const;
    QString progressions() const;

    Q_INVOKABLE void chooseRoot(int pitchClass);
    Q_INVOKABLE void chooseMinor(bool minor);
    Q_INVOKABLE void appear();

signals:
    void changed();
};
