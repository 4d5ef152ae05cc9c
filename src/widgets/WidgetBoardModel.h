#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QEasingCurve>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>

#include "core/NotchState.h"
#include "widgets/NookWidget.h"

// One widget tab's board: its widgets left to right as rows (each with its
// column width, divider and edit buttons), the add column of the edit mode
// and the edit actions. The board leaves edit mode when it leaves the screen.
class WidgetBoardModel : public QAbstractListModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)
    Q_PROPERTY(NotchTab::Tab tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(bool showAddColumn READ showAddColumn NOTIFY addColumnChanged)
    Q_PROPERTY(QVariantList addRows READ addRows NOTIFY addColumnChanged)
    Q_PROPERTY(bool showAddDivider READ showAddDivider NOTIFY addColumnChanged)
    Q_PROPERTY(double columnGap READ columnGap CONSTANT)
    Q_PROPERTY(double dividerWidth READ dividerWidth CONSTANT)
    Q_PROPERTY(double dividerInset READ dividerInset CONSTANT)
    Q_PROPERTY(double addColumnWidth READ addColumnWidth CONSTANT)
    Q_PROPERTY(QEasingCurve springEasing READ springEasing CONSTANT)
    Q_PROPERTY(int springDuration READ springDuration CONSTANT)

public:
    enum Role { WidgetRole = Qt::UserRole + 1, WidthRole, DividerRole, EditButtonsRole };

    explicit WidgetBoardModel(QObject* parent = nullptr);
    ~WidgetBoardModel() override;

    void classBegin() override {}
    void componentComplete() override { m_complete = true; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    NotchTab::Tab tab() const { return m_tab; }
    void setTab(NotchTab::Tab tab);
    bool shown() const { return m_shown; }
    void setShown(bool shown);

    bool editing() const;
    // Shown while editing, or on an empty board, as long as something can
    // still be added.
    bool showAddColumn() const;
    // The add column follows the widgets behind a divider.
    bool showAddDivider() const { return showAddColumn() && !m_rows.isEmpty(); }
    // One row per widget the board does not hold: its name, title, symbol,
    // the symbol of the tab holding it now, whether it fits, help, opacity.
    QVariantList addRows() const;
    // Whether the board, add column counted, stays within 1180 points with
    // `widget` added.
    bool fits(NookWidget::Kind widget) const;

    double columnGap() const { return BoardMeasures::columnGap; }
    double dividerWidth() const { return BoardMeasures::dividerWidth; }
    double dividerInset() const { return 6; }
    double addColumnWidth() const { return BoardMeasures::addColumnWidth; }
    // The spring that carries every edit of the board.
    static QEasingCurve springEasing();
    static int springDuration();

    // "moveLeft", "remove" or "moveRight" on a widget of the board.
    Q_INVOKABLE void edit(const QString& action, const QString& widget);
    // Puts a widget from the add column on the board, when it fits.
    Q_INVOKABLE void add(const QString& widget);

signals:
    void notchStateChanged();
    void tabChanged();
    void shownChanged();
    void editingChanged();
    void addColumnChanged();

private:
    QList<NookWidget::Kind> storedRows() const;
    void sync();
    void refreshRows();
    void leaveEditMode();
    QVariantList editButtons(qsizetype row) const;

    QPointer<NotchState> m_state;
    NotchTab::Tab m_tab = NotchTab::Tab::Nook;
    bool m_complete = false;
    bool m_shown = true;
    QList<NookWidget::Kind> m_rows;
};
