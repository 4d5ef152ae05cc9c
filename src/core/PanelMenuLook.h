#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>

class QMenu;

// The look of Brimlet's menus: light items on a dark rounded panel, as the
// notch and the settings are drawn. The views' `PanelMenu` reads it, and
// the menus that must be windows of their own (the pet's, the status
// item's where Qt draws it) wear it too.
class PanelMenuLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor edge READ edge CONSTANT)
    Q_PROPERTY(QColor highlight READ highlight CONSTANT)
    Q_PROPERTY(QColor pressed READ pressed CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor disabledInk READ disabledInk CONSTANT)
    Q_PROPERTY(int radius READ radius CONSTANT)
    Q_PROPERTY(int itemRadius READ itemRadius CONSTANT)
public:
    explicit PanelMenuLook(QObject* parent = nullptr) : QObject(parent) {}

    static QColor surface() { return QColor::fromRgbF(0.15f, 0.15f, 0.16f); }
    // The panel's border and the separators between groups of items.
    static QColor edge() { return QColor::fromRgbF(1, 1, 1, 0.14f); }
    static QColor highlight() { return QColor::fromRgbF(1, 1, 1, 0.14f); }
    static QColor pressed() { return QColor::fromRgbF(1, 1, 1, 0.22f); }
    static QColor ink() { return Qt::white; }
    static QColor disabledInk() { return QColor::fromRgbF(1, 1, 1, 0.35f); }
    static int radius() { return 8; }
    static int itemRadius() { return 5; }

    // Dresses a widget menu, its submenus included, in the same look.
    static void dress(QMenu* menu);
    static QString styleSheet();
};
