#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

// The contrast check of the colours panel: the book's text colour on its
// background colour, their contrast ratio after WCAG 2 and the three grades
// it passes, and the two wells that say where the next picked colour goes.
class ContrastBoxModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY changed)
    Q_PROPERTY(QString ratioText READ ratioText NOTIFY changed)
    Q_PROPERTY(QVariantList badges READ badges NOTIFY changed)
    Q_PROPERTY(int activeWell READ activeWell WRITE setActiveWell NOTIFY changed)
public:
    struct Grade {
        const char* badge;
        double threshold;
    };
    // AA, AAA and large text, in the order the badges show.
    static const QList<Grade>& grades();

    explicit ContrastBoxModel(QObject* parent = nullptr);

    QColor textColor() const;
    QColor backgroundColor() const;
    // From 1 to 21, whichever colour is lighter.
    static double ratio(const QString& text, const QString& background);
    QString ratioText() const;
    // {text, passed} per grade; the unrounded ratio decides.
    QVariantList badges() const;
    int activeWell() const;
    void setActiveWell(int well);

    Q_INVOKABLE void swap();

signals:
    void changed();
};
