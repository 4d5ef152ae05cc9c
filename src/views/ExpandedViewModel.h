#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include "core/NotchState.h"

// The open notch's content: the header's height and parts (tab strip, mini
// player, holiday label, widget edit button) with their width limits, which
// body shows, and the files dropped anywhere on it.
class ExpandedViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)
    Q_PROPERTY(double headerHeight READ headerHeight NOTIFY changed)
    Q_PROPERTY(bool miniMode READ miniMode NOTIFY changed)
    Q_PROPERTY(bool showTabStrip READ showTabStrip NOTIFY changed)
    Q_PROPERTY(double tabStripMaxWidth READ tabStripMaxWidth NOTIFY changed)
    Q_PROPERTY(double spacerMinWidth READ spacerMinWidth NOTIFY changed)
    Q_PROPERTY(bool showPlayer READ showPlayer NOTIFY changed)
    Q_PROPERTY(double playerMaxWidth READ playerMaxWidth NOTIFY changed)
    Q_PROPERTY(QString holidayLabel READ holidayLabel NOTIFY changed)
    // The label shortened to its emoji, for a header too narrow for the name.
    Q_PROPERTY(QString holidaySymbol READ holidaySymbol NOTIFY changed)
    Q_PROPERTY(bool showEditButton READ showEditButton NOTIFY changed)
    Q_PROPERTY(QString editSymbol READ editSymbol NOTIFY changed)
    Q_PROPERTY(QString editTooltip READ editTooltip NOTIFY changed)
    Q_PROPERTY(QColor editFill READ editFill NOTIFY changed)
    Q_PROPERTY(QColor editForeground READ editForeground NOTIFY changed)
    Q_PROPERTY(bool showRadioStrip READ showRadioStrip NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(bool showBoard READ showBoard NOTIFY changed)

    // Fixed margins of the layout, in points.
    Q_PROPERTY(double earBarPadding READ earBarPadding CONSTANT)
    Q_PROPERTY(double headerTrailingPadding READ headerTrailingPadding CONSTANT)
    Q_PROPERTY(double tabStripLeadingPadding READ tabStripLeadingPadding CONSTANT)
    Q_PROPERTY(double bodySidePadding READ bodySidePadding CONSTANT)
    Q_PROPERTY(double bodyTopPadding READ bodyTopPadding CONSTANT)
    Q_PROPERTY(double bodyBottomPadding READ bodyBottomPadding CONSTANT)
    Q_PROPERTY(double radioStripInset READ radioStripInset CONSTANT)

public:
    explicit ExpandedViewModel(QObject* parent = nullptr);

    // The room beside the cut-out for the tab strip: half of what an open
    // notch `expandedWidth` wide leaves beside a cut-out `cut` wide, less 48.
    static double side(double expandedWidth, double cut);
    // The widths allowed to the tab strip and the mini player, from that room
    // and the width the strip wants.
    static double tabStripMaxWidth(double side, double stripWidth);
    static double playerMaxWidth(double side, double stripWidth);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);

    double headerHeight() const;
    bool miniMode() const;
    bool showTabStrip() const;
    double tabStripMaxWidth() const;
    double spacerMinWidth() const;
    bool showPlayer() const;
    double playerMaxWidth() const;
    QString holidayLabel() const;
    QString holidaySymbol() const;
    bool showEditButton() const;
    QString editSymbol() const;
    QString editTooltip() const;
    QColor editFill() const;
    QColor editForeground() const;
    bool showRadioStrip() const;
    // "drop" while files are dragged over the notch, else the tab's name.
    QString content() const;
    // The body shows the selected widget tab's board.
    bool showBoard() const;

    double earBarPadding() const { return 32; }
    double headerTrailingPadding() const { return 32; }
    double tabStripLeadingPadding() const { return 32; }
    double bodySidePadding() const { return 38; }
    double bodyTopPadding() const { return 4; }
    double bodyBottomPadding() const { return 6; }
    double radioStripInset() const { return 40; }

    // What the open notch gives the selected tab's view: the body below the
    // header, less its padding; and, in mini mode, the header's ear bar and
    // the thin radio strip under it.
    QSizeF tabContentSize() const;
    QSizeF earBarSize() const;
    QSizeF radioStripSize() const;

    // Where a tab's content starts as it slides in, and where the content
    // of the tab before it ends as it slides out, after the latest tab change.
    Q_INVOKABLE static double slideInX();
    Q_INVOKABLE static double slideOutX();

    Q_INVOKABLE void toggleEditing();
    // Files dropped on the open notch go to the shelf, shown on the tab that
    // holds the shelf widget. Always accepted.
    Q_INVOKABLE bool dropFiles(const QList<QUrl>& urls);

signals:
    void notchStateChanged();
    void changed();

private:
    double side() const;

    QPointer<NotchState> m_state;
};
