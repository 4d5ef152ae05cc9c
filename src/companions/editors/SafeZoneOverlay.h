#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QRectF>
#include <QVariantList>
#include <optional>

#include "companions/editors/SafeZoneGeometry.h"

class QJSEngine;
class QQmlEngine;
class QQuickView;

// The safe-zone guides over one whole screen: a frame the user lays over a
// video preview, with the guides of the chosen delivery format inside it.
// The window lets every click through except while the frame is edited;
// editing ends with "Gotowe" or Escape, which gives the keyboard back to the
// application that had it. Format and frame are stored.
class SafeZoneOverlay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    // The raw name of the format.
    Q_PROPERTY(QString format READ formatName WRITE setFormatName NOTIFY formatChanged)
    Q_PROPERTY(bool editing READ isEditing WRITE setEditing NOTIFY editingChanged)
    // The frame in the canvas: the window's own coordinates.
    Q_PROPERTY(QRectF canvasRect READ canvasRect NOTIFY geometryChanged)
    // {kind ("band" or "dashed"), x, y, width, height, label} in the canvas.
    Q_PROPERTY(QVariantList guides READ guides NOTIFY geometryChanged)
    // Where "Gotowe" stands: below the frame's top, kept on the screen.
    Q_PROPERTY(QPointF donePosition READ donePosition NOTIFY geometryChanged)
public:
    // The room "Gotowe" takes, its margins included.
    static constexpr QSizeF kDoneSize{84, 28};

    static SafeZoneOverlay& shared();
    static SafeZoneOverlay* create(QQmlEngine*, QJSEngine*);
    ~SafeZoneOverlay() override;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    SafeZoneGeometry::Format format() const { return m_format; }
    QString formatName() const { return SafeZoneGeometry::rawName(m_format); }
    void setFormat(SafeZoneGeometry::Format format);
    void setFormatName(const QString& raw);
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    // Screen points, y growing upward from the primary screen's bottom.
    QRectF frame() const { return m_frame; }
    void setFrame(const QRectF& frame);
    QRectF canvasFrame() const { return m_canvasFrame; }
    QRectF canvasRect() const;
    QVariantList guides() const;
    QPointF donePosition() const;
    // Once shown; kept for the life of the program.
    QQuickView* window() const { return m_window; }

    // The canvas's drags, in canvas points from where the drag began.
    Q_INVOKABLE void moveBy(double dx, double dy);
    Q_INVOKABLE void resizeBy(double dx);
    Q_INVOKABLE void endDrag();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void visibleChanged();
    void formatChanged();
    void editingChanged();
    void geometryChanged();

private:
    friend class ServiceRegistry;
    SafeZoneOverlay();
    void load();
    void save() const;
    void update();
    void ensureWindow();
    void shapeWindow();
    void takeKeyboard();

    bool m_visible = false;
    SafeZoneGeometry::Format m_format = SafeZoneGeometry::Format::Vertical;
    bool m_editing = false;
    QRectF m_frame;
    QRectF m_canvasFrame;
    std::optional<QRectF> m_dragStart;
    std::optional<qint64> m_keyboardOwner;  // the process in front when editing began
    QQuickView* m_window = nullptr;         // owned
    quint64 m_lastPressTime = 0;            // the window system's time of the user's last press
    bool m_keyboardWanted = false;          // editing, and the window is not shown yet
};
