#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/NotchState.h"
#include "notch/Holiday.h"
#include "views/RootAnimations.h"

// The root of one notch panel's content: how large the notch is, its outline,
// which background and colours it draws with, whether the open content or a
// collapsed view shows, and the tab rules that follow opening and closing.
// Everything here follows from the screen's notch state, the shared services
// and the settings; the view only binds to it.
class NotchRootViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY changed)
    Q_PROPERTY(double frameWidth READ frameWidth NOTIFY changed)
    Q_PROPERTY(double frameHeight READ frameHeight NOTIFY changed)
    Q_PROPERTY(double topRadius READ topRadius NOTIFY changed)
    Q_PROPERTY(double bottomRadius READ bottomRadius NOTIFY changed)
    Q_PROPERTY(bool island READ island NOTIFY changed)
    Q_PROPERTY(QVariant outline READ outline NOTIFY changed)
    // The animation that carries the latest change of the size and outline.
    Q_PROPERTY(QEasingCurve shapeEasing READ shapeEasing NOTIFY shapeAnimationChanged)
    Q_PROPERTY(int shapeDuration READ shapeDuration NOTIFY shapeAnimationChanged)
    Q_PROPERTY(Background background READ background NOTIFY changed)
    Q_PROPERTY(QColor primaryTint READ primaryTint NOTIFY changed)
    Q_PROPERTY(QColor secondaryTint READ secondaryTint NOTIFY changed)
    Q_PROPERTY(bool glassRim READ glassRim NOTIFY changed)
    Q_PROPERTY(bool shadow READ shadow NOTIFY changed)
    Q_PROPERTY(bool themeLayers READ themeLayers NOTIFY changed)
    Q_PROPERTY(bool showSplash READ showSplash NOTIFY changed)
    // Announced only when it changes: a view made as the open content shows
    // may store a setting, which must not set the content's loaders again
    // while they are being set.
    Q_PROPERTY(bool showExpandedContent READ showExpandedContent NOTIFY showExpandedContentChanged)
    // The open panel's content exists: while it shows, and while the panel
    // is away for a card and on its way back, hidden, so that it comes back
    // as it was.
    Q_PROPERTY(
        bool keepsExpandedContent READ keepsExpandedContent NOTIFY keepsExpandedContentChanged)
    // What the open panel's colours are multiplied by: the terminal's green,
    // white (no change) under every other theme.
    Q_PROPERTY(QColor contentMultiply READ contentMultiply NOTIFY changed)
    Q_PROPERTY(bool multipliesContent READ multipliesContent NOTIFY changed)
    Q_PROPERTY(QString collapsedView READ collapsedView NOTIFY changed)
    Q_PROPERTY(QString tickerMode READ tickerMode NOTIFY changed)
    Q_PROPERTY(QString tickerText READ tickerText NOTIFY changed)
    Q_PROPERTY(bool petInNotch READ petInNotch NOTIFY changed)
    Q_PROPERTY(bool hasHoliday READ hasHoliday NOTIFY changed)
    // The mirror's screen lamp behind the open mirror tab.
    Q_PROPERTY(bool showMirrorLamp READ showMirrorLamp NOTIFY changed)
    Q_PROPERTY(double mirrorLampLevel READ mirrorLampLevel NOTIFY changed)
    Q_PROPERTY(double mirrorLampTop READ mirrorLampTop NOTIFY changed)
    Q_PROPERTY(Holiday holiday READ holiday NOTIFY changed)

public:
    // What fills the notch behind its content.
    enum class Background { Black, Gradient, Glass };
    Q_ENUM(Background)

    // Radii of the notch outline, in points.
    static constexpr double kCardRadius = 18;
    static constexpr double kHeadphoneCardRadius = 16;
    static constexpr double kExpandedBottomRadius = 54;
    static constexpr double kExpandedTopRadius = 22;
    // How long the accent waits for the open notch to settle on a new tab.
    static constexpr double kAccentTabDelay = 0.45;

    explicit NotchRootViewModel(QObject* parent = nullptr);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);

    bool expanded() const { return m_state && m_state->isExpanded(); }
    QSizeF frameSize() const;
    double frameWidth() const { return frameSize().width(); }
    double frameHeight() const { return frameSize().height(); }
    double topRadius() const;
    double bottomRadius() const;
    bool island() const { return m_state && m_state->isIsland(); }
    // The outline at the frame's size, in the frame's coordinates, as a
    // QPainterPath: what the layers that cover the whole frame keep inside.
    QVariant outline() const;
    QEasingCurve shapeEasing() const { return m_shapeAnimation.easing; }
    int shapeDuration() const { return m_shapeAnimation.durationMs; }
    // An opening or closing of a style that reshapes the outline is under way.
    bool isShapeAnimating() const;
    Background background() const;
    QColor primaryTint() const;
    QColor secondaryTint() const;
    bool glassRim() const;
    bool shadow() const;
    bool themeLayers() const { return expanded(); }
    // The ripple and droplets at the foot of the notch once the drop style
    // has opened it.
    bool showSplash() const;
    bool showExpandedContent() const { return expanded() && !isShapeAnimating(); }
    bool keepsExpandedContent() const { return m_showedExpandedContent || m_keepsHidden; }
    QColor contentMultiply() const;
    bool multipliesContent() const { return contentMultiply() != QColor(Qt::white); }
    // The name of the one view that the collapsed notch shows, for the
    // collapsed mode of NotchState; empty for none, and for the holiday's
    // badge until the start's first frame is drawn.
    QString collapsedView() const;
    // The idle ticker's stored "ticker.mode" and "ticker.text".
    QString tickerMode() const;
    QString tickerText() const;
    // "pet.kind" names a pet and it does not live in the Dock.
    bool petInNotch() const;
    bool hasHoliday() const { return Holiday::current().has_value(); }
    bool showMirrorLamp() const;
    double mirrorLampLevel() const;
    double mirrorLampTop() const;
    Holiday holiday() const { return Holiday::current().value_or(Holiday{}); }

    // A tap on the collapsed notch opens it; on the open notch it does nothing.
    Q_INVOKABLE void openOnTap();

signals:
    void notchStateChanged();
    void changed();
    // Always before the `changed` it animates.
    void shapeAnimationChanged();
    void showExpandedContentChanged();
    void keepsExpandedContentChanged();

private:
    // Picks the animation of this kind of change, then announces the change.
    void changedBy(RootAnimations::Change change);
    void announce();
    // The accent theme follows the open notch's tab.
    void syncAccentTab();
    void tabChanged();
    void applyAccentTabLater(NotchTab::Tab tab);
    void expandedChanged();
    void browserRunningChanged(bool running);
    bool glassStyle() const;
    // The opening or the closing phase runs, or the opening phase is about to.
    bool phaseRunning() const;
    // The opening style's start size while a phase of it runs.
    std::optional<QSizeF> startSize() const;
    // The outline of a collapsed notch that shows a card.
    std::optional<double> collapsedCardRadius() const;

    QPointer<NotchState> m_state;
    ViewAnimation m_shapeAnimation;
    bool m_openingPending = false;
    bool m_showedExpandedContent = false;
    bool m_keepsHidden = false;  // the content, hidden, while away for a card
};
