#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QSet>
#include <QVariantList>
#include <optional>

#include "core/NotchState.h"
#include "views/ScrollPhases.h"
class QWheelEvent;

// The tab strip of the open notch: which buttons it shows, their titles, the
// selection it keeps valid, the scroll offset of an overflowing row, the
// reorder drag, the scroll wheel, the two-finger swipe that pages between
// tabs and spring loading under a file drag. The view lays the buttons out
// and reports their frames and its sizes back.
class TabPillModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)
    Q_PROPERTY(QVariantList tabs READ tabsVariant NOTIFY tabsChanged)
    Q_PROPERTY(QStringList titles READ titles NOTIFY titlesChanged)
    Q_PROPERTY(double maxWidth READ maxWidth WRITE setMaxWidth NOTIFY layoutChanged)
    Q_PROPERTY(double rowWidth READ rowWidth WRITE setRowWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool fits READ fits NOTIFY layoutChanged)
    Q_PROPERTY(double tabAreaWidth READ tabAreaWidth NOTIFY layoutChanged)
    Q_PROPERTY(double scrollX READ scrollX NOTIFY scrollChanged)
    Q_PROPERTY(bool scrollAnimated READ scrollAnimated NOTIFY scrollChanged)
    Q_PROPERTY(QColor pinColor READ pinColor NOTIFY pinnedChanged)
    Q_PROPERTY(int dragging READ dragging NOTIFY dragChanged)
    Q_PROPERTY(double dragX READ dragX NOTIFY dragChanged)
    Q_PROPERTY(QQuickItem* scrollArea READ scrollArea WRITE setScrollArea NOTIFY scrollAreaChanged)

    // Sizes of the strip's parts, in points.
    Q_PROPERTY(double spacing READ spacing CONSTANT)
    Q_PROPERTY(double rowMargin READ rowMargin CONSTANT)
    Q_PROPERTY(double dragScale READ dragScale CONSTANT)
    Q_PROPERTY(double dragThreshold READ dragThreshold CONSTANT)

public:
    using Tab = NotchTab::Tab;

    // One trackpad swipe, from its first touch to the next one.
    struct SwipeGesture {
        double x = 0;
        double y = 0;
        bool fired = false;
        bool blocked = false;
    };

    // The scroll and swipe facts of one wheel event.
    struct ScrollEvent {
        QPointF position;       // window coordinates, origin top left
        QPointF delta;          // points when precise, else lines
        bool precise = false;   // a trackpad or a smooth-scrolling device
        bool inverted = false;  // natural scrolling
        Qt::ScrollPhase phase = Qt::NoScrollPhase;
    };

    explicit TabPillModel(QObject* parent = nullptr);
    ~TabPillModel() override;

    static constexpr double kSpacing = 2;
    static constexpr double kRowMargin = 4;
    static constexpr double kSwipeDistance = 45;
    static constexpr double kSpringLoadDelay = 0.35;

    // The button title of a tab: the tray tab counts its files.
    static QString buttonTitle(Tab tab, qsizetype trayCount);
    // "tabOrder" with `dragged` moved next to `neighbour`, over every tab but
    // settings; none when the neighbour is no such tab.
    static std::optional<QString> movedTabOrder(const QString& tabOrder, Tab dragged, Tab neighbour,
                                                bool after);
    // The centre of `tab`'s slot when the tabs of `order` stand side by side
    // with the widths of `frames`.
    static double slotCenter(Tab tab, const QList<Tab>& order, const QHash<Tab, QRectF>& frames);
    // The opacity of the overflowing row's fade mask at `u` (0 at the leading
    // edge, 1 at the trailing one): an edge fades out only while more tabs
    // lie beyond it.
    static double fadeMask(double u, bool fadeLeading, bool fadeTrailing);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    const QList<Tab>& tabs() const { return m_tabs; }
    QVariantList tabsVariant() const;
    double maxWidth() const { return m_maxWidth; }
    void setMaxWidth(double width);
    double rowWidth() const { return m_rowWidth; }
    void setRowWidth(double width);
    bool fits() const;
    double tabAreaWidth() const;
    double tabsWidth() const { return m_rowWidth + 2 * kRowMargin; }
    double viewport() const;
    double scrollX() const { return m_scrollX; }
    bool scrollAnimated() const { return m_scrollAnimated; }
    // The accent while the notch is pinned, a quiet white otherwise.
    QColor pinColor() const;
    int dragging() const { return m_dragging ? static_cast<int>(*m_dragging) : -1; }
    double dragX() const { return m_dragX; }
    QQuickItem* scrollArea() const { return m_scrollArea; }
    void setScrollArea(QQuickItem* item);
    double spacing() const { return kSpacing; }
    double rowMargin() const { return kRowMargin; }
    double dragScale() const { return 1.15; }
    double dragThreshold() const { return 6; }
    const SwipeGesture& swipe() const { return m_swipe; }

    // The button titles, indexed by tab.
    QStringList titles() const;
    Q_INVOKABLE QString icon(int tab) const;
    // Every tab but settings can be dragged to a new place.
    Q_INVOKABLE bool isDraggable(int tab) const;
    // The opacity of a button `width` points wide at `left` points from the
    // leading edge of a visible row `viewport` wide, where no mask fades the
    // row per pixel: the fade mask at the most faded point of what shows of
    // the button, at least 0.3 while any of it shows, so that the buttons at
    // a fading edge show dimmed, the cue that more lie beyond. 1 while the
    // buttons fit. The view hands in what the mask depends on, so that it
    // follows every change of the row.
    Q_INVOKABLE double fadeAt(double left, double width, double viewport) const;

    Q_INVOKABLE void tapTab(int tab);
    Q_INVOKABLE void togglePin();
    Q_INVOKABLE void ensureVisibleSelection();
    Q_INVOKABLE void reportFrame(int tab, double x, double width);
    void clampScroll();
    Q_INVOKABLE void scrollToSelected(bool animated);

    // The reorder drag, in the strip's coordinates.
    Q_INVOKABLE void dragChanged(int tab, double startX, double currentX);
    Q_INVOKABLE void dragEnded();

    // A file drag entering or leaving a button.
    Q_INVOKABLE void fileDragEntered(int tab);
    Q_INVOKABLE void fileDragLeft(int tab);

    Q_INVOKABLE void installWheelMonitor();
    Q_INVOKABLE void removeWheelMonitor();
    // True when the strip took the event; otherwise it went on to the swipe.
    bool handleScrollWheel(const ScrollEvent& event);
    void handleSwipe(const ScrollEvent& event);
    void pageTab(bool forward);

signals:
    void notchStateChanged();
    void tabsChanged();
    void titlesChanged();
    void layoutChanged();
    void scrollChanged();
    void dragChanged();
    void scrollAreaChanged();
    void pinnedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // After the row's or the strip's width changed.
    void followLayout();
    void refreshTabs();
    void setScrollX(double value, bool animated);
    QList<Tab> pageableTabs() const;
    bool isOverHorizontalScroller(const QPointF& windowPoint) const;
    QRectF stripFrame() const;

    QPointer<NotchState> m_state;
    QList<Tab> m_tabs;
    double m_maxWidth = 0;
    double m_rowWidth = 0;
    double m_scrollX = 0;
    bool m_scrollAnimated = false;
    QHash<Tab, QRectF> m_frames;
    QHash<Tab, QRectF> m_frozen;
    std::optional<Tab> m_dragging;
    double m_dragX = 0;
    double m_grab = 0;
    QSet<Tab> m_fileDragOver;
    QPointer<QQuickItem> m_scrollArea;
    QPointer<QQuickWindow> m_wheelWindow;
    SwipeGesture m_swipe;
    ScrollPhases m_scrollPhases;
};
