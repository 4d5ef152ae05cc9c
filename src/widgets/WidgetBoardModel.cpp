/*
 * Presents the widgets of one tab of the shared WidgetStore as a list model, together with the
 * data for the edit buttons and for the column that offers further widgets. edit() and add() write
 * only to the store, whose layoutsChanged brings sync() to carry m_rows over to the stored order.
 * The edit mode itself lives in the NotchState, so this model has to end it when its board goes
 * away: on a change of tab, on hiding and on destruction.
 */
#include "widgets/WidgetBoardModel.h"

#include <QColor>

#include "core/SpringCurve.h"
#include "core/SystemColors.h"
#include "widgets/ClipboardService.h"
#include "widgets/WidgetStore.h"

namespace {

using W = NookWidget::Kind;

constexpr double kDisabledOpacity = 0.3;

// Made on the first call and then shared, so that springEasing() and springDuration() describe the
// same spring.
const SpringCurve& editSpring() {
    static const SpringCurve spring = SpringCurve::fromResponse(0.36, 0.82);
    return spring;
}

QVariantMap editButton(const char* action, const char* icon, const QString& help,
                       const QColor& tint, bool enabled) {
    return {{"action", action},   {"icon", icon},
            {"help", help},       {"tint", tint},
            {"enabled", enabled}, {"opacity", enabled ? 1.0 : kDisabledOpacity}};
}

}  // namespace

WidgetBoardModel::WidgetBoardModel(QObject* parent) : QAbstractListModel(parent) {
    m_rows = storedRows();
    connect(&WidgetStore::shared(), &WidgetStore::layoutsChanged, this, &WidgetBoardModel::sync);
    // A clipboard widget alone on its board follows the history's length.
    connect(&ClipboardService::shared(), &ClipboardService::itemsChanged, this,
            &WidgetBoardModel::refreshRows);
}

WidgetBoardModel::~WidgetBoardModel() {
    leaveEditMode();
}

int WidgetBoardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WidgetBoardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const W widget = m_rows[index.row()];
    switch (role) {
        case WidgetRole:
            return NookWidget::rawValue(widget);
        case WidthRole:
            // The width can depend on being the only widget, so a second one arriving may change
            // the width of a row that did not move itself.
            return NookWidget::width(widget, m_rows.size() == 1);
        case DividerRole:
            return index.row() > 0;
        case EditButtonsRole:
            return editButtons(index.row());
        default:
            return {};
    }
}

QHash<int, QByteArray> WidgetBoardModel::roleNames() const {
    return {{WidgetRole, "widget"},
            {WidthRole, "columnWidth"},
            {DividerRole, "divider"},
            {EditButtonsRole, "editButtons"}};
}

// The arrows are off at the ends: of three rows, row 0 cannot go left and row 2 cannot go right,
// and a lone row can only be removed. As this hangs on the position, one move can change the
// buttons of other rows too.
QVariantList WidgetBoardModel::editButtons(qsizetype row) const {
    return {editButton("moveLeft", "chevron.left", QString::fromUtf8("Przesuń w lewo"), Qt::white,
                       row > 0),
            editButton("remove", "xmark", QString::fromUtf8("Usuń"), SystemColors::red(), true),
            editButton("moveRight", "chevron.right", QString::fromUtf8("Przesuń w prawo"),
                       Qt::white, row < m_rows.size() - 1)};
}

void WidgetBoardModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    // The old state must let go first, or its changes of tab would still end the edit mode through
    // this board.
    if (m_state) m_state->disconnect(this);
    m_state = state;
    if (m_state) {
        connect(m_state, &NotchState::editingNookChanged, this, [this] {
            emit editingChanged();
            emit addColumnChanged();
        });
        // Another tab shows another board: this one is on its way out.
        connect(m_state, &NotchState::tabChanged, this, [this] {
            if (m_complete && m_state->tab() != m_tab) leaveEditMode();
        });
    }
    // Both editing() and showAddColumn() read the state, so replacing it may change their results
    // without any signal from the state itself.
    emit notchStateChanged();
    emit editingChanged();
    emit addColumnChanged();
}

void WidgetBoardModel::setTab(NotchTab::Tab tab) {
    if (m_tab == tab) return;
    // Another tab is another board: this one leaves the screen.
    if (m_complete) leaveEditMode();
    // Set before the reset, because storedRows() reads m_tab. Another tab's rows have nothing to
    // do with the old ones, so the model is reset here instead of being carried over row by row as
    // in sync().
    m_tab = tab;
    beginResetModel();
    m_rows = storedRows();
    endResetModel();
    emit tabChanged();
    emit addColumnChanged();
}

void WidgetBoardModel::setShown(bool shown) {
    if (m_shown == shown) return;
    m_shown = shown;
    if (!shown && m_complete) leaveEditMode();
    emit shownChanged();
}

void WidgetBoardModel::leaveEditMode() {
    if (m_state) m_state->setEditingNook(false);
}

bool WidgetBoardModel::editing() const {
    return m_state && m_state->editingNook();
}

bool WidgetBoardModel::showAddColumn() const {
    // An empty board offers the column outside the edit mode too, but there is none when the store
    // has nothing available for the tab.
    return (editing() || m_rows.isEmpty()) && !WidgetStore::shared().available(m_tab).isEmpty();
}

bool WidgetBoardModel::fits(W widget) const {
    // Measures the board as it would be with the widget added at the end; a width exactly at the
    // maximum still fits.
    return boardWidth(WidgetStore::shared().widgets(m_tab) << widget, true) <=
           BoardMeasures::maxWidth;
}

QVariantList WidgetBoardModel::addRows() const {
    const WidgetStore& store = WidgetStore::shared();
    QVariantList rows;
    for (W widget : store.available(m_tab)) {
        const bool room = fits(widget);
        // The tab that holds the widget, if there is one, lends its icon to the row; otherwise the
        // symbol is empty.
        const auto home = store.tabContaining(widget);
        rows << QVariantMap{
            {"widget", NookWidget::rawValue(widget)},
            {"title", NookWidget::title(widget)},
            {"symbol", NookWidget::symbolName(widget)},
            {"homeSymbol", home ? NotchTab::icon(*home) : QString()},
            {"fits", room},
            {"help", room ? QStringLiteral("Dodaj")
                          : QString::fromUtf8("Brak miejsca – usuń najpierw inny widżet")},
            {"opacity", room ? 1.0 : kDisabledOpacity},
        };
    }
    return rows;
}

QEasingCurve WidgetBoardModel::springEasing() {
    return editSpring().easingCurve();
}
int WidgetBoardModel::springDuration() {
    return editSpring().durationMs();
}

void WidgetBoardModel::edit(const QString& action, const QString& widget) {
    const auto named = NookWidget::initRawValue(widget);
    // A name that stands for no widget is ignored, as is an action other than the three below.
    if (!named) return;
    WidgetStore& store = WidgetStore::shared();
    if (action == "moveLeft")
        store.move(*named, m_tab, -1);
    else if (action == "moveRight")
        store.move(*named, m_tab, 1);
    else if (action == "remove")
        store.remove(*named, m_tab);
}

void WidgetBoardModel::add(const QString& widget) {
    const auto named = NookWidget::initRawValue(widget);
    // The room is measured again, since the `fits` value in the row dates from when addRows() ran
    // and the board may have filled up since.
    if (named && fits(*named)) WidgetStore::shared().add(*named, m_tab);
}

// The tab's widgets, each once: a row stands for one widget.
QList<W> WidgetBoardModel::storedRows() const {
    QList<W> rows;
    // sync() relies on this: it looks rows up with indexOf(), which would find the first of two
    // equal widgets and take it for the second.
    for (W widget : WidgetStore::shared().widgets(m_tab))
        if (!rows.contains(widget)) rows << widget;
    return rows;
}

// Follows the store row by row, so that a moved widget keeps its view.
void WidgetBoardModel::sync() {
    const QList<W> target = storedRows();
    // Runs from the end, so that a removal does not shift the rows still to be looked at.
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (target.contains(m_rows[i])) continue;
        beginRemoveRows({}, int(i), int(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // After each step rows 0 to i match the target, so a widget found elsewhere lies further down
    // and moves only upwards. From A, B, C to C, A, B, the first step moves C from 2 to 0, and A
    // and B are then already in place.
    for (qsizetype i = 0; i < target.size(); ++i) {
        const qsizetype j = m_rows.indexOf(target[i]);
        if (j == i) continue;
        if (j < 0) {
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, target[i]);
            endInsertRows();
        } else {
            // Qt wants the row before which the moved one will stand. For an upward move that
            // equals its final position, so `i` serves both here and in m_rows.move(); a downward
            // move would need one more.
            beginMoveRows({}, int(j), int(j), {}, int(i));
            m_rows.move(j, i);
            endMoveRows();
        }
    }
    // Rows that kept their widget may still have a new width, divider or set of buttons, which the
    // row signals above do not tell.
    refreshRows();
}

void WidgetBoardModel::refreshRows() {
    // No roles are named, which tells views that any of them may have changed. The check for an
    // empty list is needed because there is no first or last index then.
    if (!m_rows.isEmpty()) emit dataChanged(index(0), index(int(m_rows.size()) - 1));
    // Sent for an empty board too, since that alone can bring up the add column.
    emit addColumnChanged();
}
