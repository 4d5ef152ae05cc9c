#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <optional>

#include "core/NotchTab.h"

// The observable state of one screen's notch: whether it is open, the phases
// of opening and closing, the selected tab, the flags that the views and the
// window controller exchange, and the fixed cut-out geometry of its screen.
// One per screen, owned by that screen's window controller; the selected tab
// is mirrored to the other screens through "Brimlet.tabChanged".
class NotchState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("One per screen, made by its window controller")

    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setIsExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(bool dropping READ dropping NOTIFY droppingChanged)
    Q_PROPERTY(bool closing READ closing NOTIFY closingChanged)
    Q_PROPERTY(
        CollapseTransition collapseTransition READ collapseTransition NOTIFY isExpandedChanged)
    Q_PROPERTY(NotchTab::Tab tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(bool dropTargeted READ dropTargeted WRITE setDropTargeted NOTIFY dropTargetedChanged)
    Q_PROPERTY(bool fileDrag READ fileDrag WRITE setFileDrag NOTIFY fileDragChanged)
    Q_PROPERTY(bool sendChoosing READ sendChoosing WRITE setSendChoosing NOTIFY sendChoosingChanged)
    Q_PROPERTY(bool pinned READ pinned WRITE setPinned NOTIFY pinnedChanged)
    Q_PROPERTY(bool editorsMini READ editorsMini WRITE setEditorsMini NOTIFY editorsMiniChanged)
    // The open panel gave way to a card, and opens again once it has gone.
    Q_PROPERTY(bool awayForCard READ awayForCard NOTIFY awayForCardChanged)
    Q_PROPERTY(double magnetLeft READ magnetLeft WRITE setMagnetLeft NOTIFY magnetLeftChanged)
    Q_PROPERTY(double magnetRight READ magnetRight WRITE setMagnetRight NOTIFY magnetRightChanged)
    Q_PROPERTY(bool editingNook READ editingNook WRITE setEditingNook NOTIFY editingNookChanged)
    Q_PROPERTY(bool tabsRevealed READ tabsRevealed WRITE setTabsRevealed NOTIFY tabsRevealedChanged)
    Q_PROPERTY(QSizeF notchSize READ notchSize CONSTANT)
    Q_PROPERTY(bool hasNotch READ hasNotch CONSTANT)
    Q_PROPERTY(bool isIsland READ isIsland CONSTANT)
    Q_PROPERTY(double topGap READ topGap CONSTANT)
    Q_PROPERTY(bool systemIsland READ systemIsland CONSTANT)
    Q_PROPERTY(double menuBarHeight READ menuBarHeight CONSTANT)

public:
    using Tab = NotchTab::Tab;

    // The fixed cut-out geometry of a screen.
    struct Geometry {
        QSizeF notchSize;
        bool hasNotch = false;
        bool isIsland = false;
        double topGap = 0;
        bool systemIsland = false;
        double menuBarHeight = 0;
        // The width of the screen the notch is on; 0 when it is not known.
        double screenWidth = 0;
        bool operator==(const Geometry&) const = default;
    };

    // What a closed notch shows, chosen by priority (collapsedMode).
    enum class CollapsedMode {
        Idle,
        Music,
        Radio,
        Activity,
        Transfer,
        Reminder,
        Holiday,
        Privacy,
        Translation,
    };
    Q_ENUM(CollapsedMode)

    // How the views animate the latest collapse: with their own animations,
    // with a 0.2 s ease-in (a companion mini bar), or not at all.
    enum class CollapseTransition { ViewAnimations, EaseIn, Instant };
    Q_ENUM(CollapseTransition)

    // How the notch is drawn on a screen.
    enum class CutoutKind { SystemIsland, Island, Notch, None };
    Q_ENUM(CutoutKind)

    explicit NotchState(const Geometry& geometry, QObject* parent = nullptr);
    ~NotchState() override;

    // --- Tabs ---------------------------------------------------------------
    // The tabs visible now for these "hiddenTabs" and "tabOrder" texts.
    static QList<Tab> visibleTabs(const QString& hiddenTabs, const QString& tabOrder);
    // The same for the stored "hiddenTabs" and "tabOrder".
    static QList<Tab> storedVisibleTabs();

    // The tab selected last on any screen; a new state starts on it.
    static Tab lastTab();
    // +1 when the last tab change moved right in the visible list, -1 left,
    // 0 when either tab was not visible.
    static int slideDirection();

    bool isAppTabSelected() const;
    // A companion tab shows its mini bar beside the cut-out of a screen that
    // draws one, unless a file is dragged over the notch.
    static bool isMiniMode(const Geometry& geometry, Tab tab, bool editorsMini, bool fileDrag);
    bool isMiniMode() const;
    // Notch, island or system island: a notch of the screen's own is drawn.
    bool notchDrawn() const { return hasNotch() || isIsland(); }

    // --- Opening and closing ----------------------------------------------
    // Seconds of the stored opening animation's opening phase, and of the
    // close it plays before the notch collapses.
    static double openingTime();
    static double closeTime();
    // Plays the close of the stored opening animation, then collapses.
    Q_INVOKABLE void close();
    // Keeps the notch open when a close is still waiting.
    Q_INVOKABLE void cancelClose();
    CollapseTransition collapseTransition() const { return m_collapseTransition; }

    // --- Published fields -------------------------------------------------
    bool isExpanded() const { return m_isExpanded; }
    void setIsExpanded(bool value);
    bool dropping() const { return m_dropping; }
    bool closing() const { return m_closing; }
    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    bool dropTargeted() const { return m_dropTargeted; }
    void setDropTargeted(bool value);
    bool fileDrag() const { return m_fileDrag; }
    void setFileDrag(bool value);
    bool sendChoosing() const { return m_sendChoosing; }
    void setSendChoosing(bool value);
    bool pinned() const { return m_pinned; }
    void setPinned(bool value);
    bool editorsMini() const { return m_editorsMini; }
    void setEditorsMini(bool value);
    bool awayForCard() const { return m_awayForCard; }
    void setAwayForCard(bool value);
    double magnetLeft() const { return m_magnetLeft; }
    void setMagnetLeft(double value);
    double magnetRight() const { return m_magnetRight; }
    void setMagnetRight(double value);
    bool editingNook() const { return m_editingNook; }
    void setEditingNook(bool value);
    bool tabsRevealed() const { return m_tabsRevealed; }
    void setTabsRevealed(bool value);

    // --- Plain fields -----------------------------------------------------
    qint64 closeToken() const { return m_closeToken; }
    bool syncingTab() const { return m_syncingTab; }
    std::optional<QDateTime> holdOpenUntil() const { return m_holdOpenUntil; }
    void setHoldOpenUntil(std::optional<QDateTime> until) { m_holdOpenUntil = until; }

    // --- Fixed geometry ---------------------------------------------------
    const Geometry& geometry() const { return m_geometry; }
    QSizeF notchSize() const { return m_geometry.notchSize; }
    bool hasNotch() const { return m_geometry.hasNotch; }
    bool isIsland() const { return m_geometry.isIsland; }
    double topGap() const { return m_geometry.topGap; }
    bool systemIsland() const { return m_geometry.systemIsland; }
    double menuBarHeight() const { return m_geometry.menuBarHeight; }

signals:
    void isExpandedChanged();
    void droppingChanged();
    void closingChanged();
    void tabChanged();
    void dropTargetedChanged();
    void fileDragChanged();
    void sendChoosingChanged();
    void pinnedChanged();
    void editorsMiniChanged();
    void awayForCardChanged();
    void magnetLeftChanged();
    void magnetRightChanged();
    void editingNookChanged();
    void tabsRevealedChanged();

private:
    void isExpandedDidSet(bool wasExpanded);
    void collapseNow(CollapseTransition transition);
    void finishClose(qint64 token, CollapseTransition transition);
    void setDropping(bool value);
    void setClosing(bool value);
    void tabDidSet(Tab oldTab);
    void observeTabChanges();
    void syncTab();

    template <class T>
    void publish(T& field, T value, void (NotchState::*changed)());

    bool m_isExpanded = false;
    bool m_dropping = false;
    bool m_closing = false;
    CollapseTransition m_collapseTransition = CollapseTransition::ViewAnimations;
    qint64 m_closeToken = 0;
    Tab m_tab;
    bool m_syncingTab = false;
    std::optional<int> m_tabObserver;
    bool m_dropTargeted = false;
    bool m_fileDrag = false;
    std::optional<QDateTime> m_holdOpenUntil;
    bool m_sendChoosing = false;
    bool m_pinned = false;
    bool m_editorsMini = false;
    bool m_awayForCard = false;
    double m_magnetLeft = 0;
    double m_magnetRight = 0;
    bool m_editingNook = false;
    bool m_tabsRevealed = false;
    const Geometry m_geometry;
};
